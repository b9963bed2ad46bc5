#pragma once
// A named group of models.

#include <string>
#include <utility>
#include <vector>

namespace kx {

class Model;

// Holds the models of one project with its name and URL; opening and saving are not offered.
class Project {
public:
    Project() = default;
    Project(std::wstring name, std::wstring url) : name_(std::move(name)), url_(std::move(url)) {}

    const std::wstring& name() const { return name_; }
    const std::wstring& url() const { return url_; }
    const std::vector<Model*>& models() const { return models_; }

    bool open(const std::wstring& url);
    bool save();
    bool saveAs(const std::wstring& url);
    bool removeModel(const std::wstring& url);
    bool removeModel(int index);

private:
    std::vector<Model*> models_;
    std::wstring name_;
    std::wstring url_;
};

}  // namespace kx
