#pragma once
// A small FTP server on loopback for tests: one account, passive data connections, folders made
// with MKD and files stored with STOR kept in memory. It refuses AUTH (no TLS) and journals
// every command (the password as "PASS ***").

#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kivtest {

class FtpServerDouble {
public:
    FtpServerDouble(std::string user, std::string password)
        : user_(std::move(user)), password_(std::move(password)) {
        using boost::asio::ip::tcp;
        acceptor_.open(tcp::v4());
        acceptor_.bind(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
        acceptor_.listen();
        thread_ = std::thread([this] { serve(); });
    }
    ~FtpServerDouble() {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            stopping_ = true;
            if (controlFd_ >= 0) ::shutdown(controlFd_, SHUT_RDWR);
        }
        ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
        thread_.join();
    }
    FtpServerDouble(const FtpServerDouble&) = delete;
    FtpServerDouble& operator=(const FtpServerDouble&) = delete;

    std::string host() const {
        return "127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port());
    }
    // Stored files by absolute path.
    std::map<std::string, std::string> files() {
        std::lock_guard<std::mutex> hold(mutex_);
        return files_;
    }
    std::vector<std::string> commands() {
        std::lock_guard<std::mutex> hold(mutex_);
        return commands_;
    }
    // STOR of a file of this name is refused.
    void refuse(const std::string& name) {
        std::lock_guard<std::mutex> hold(mutex_);
        refused_.insert(name);
    }

private:
    using tcp = boost::asio::ip::tcp;

    void serve() {
        for (;;) {
            tcp::socket control(io_);
            boost::system::error_code error;
            acceptor_.accept(control, error);
            if (error) return;
            {
                std::lock_guard<std::mutex> hold(mutex_);
                if (stopping_) return;
                controlFd_ = control.native_handle();
            }
            session(control);
            std::lock_guard<std::mutex> hold(mutex_);
            controlFd_ = -1;
        }
    }

    static void reply(tcp::socket& control, const std::string& line) {
        boost::system::error_code ignored;
        boost::asio::write(control, boost::asio::buffer(line + "\r\n"), ignored);
    }

    std::string absolute(const std::string& path) const {
        if (!path.empty() && path.front() == '/') return path;
        return cwd_ == "/" ? "/" + path : cwd_ + "/" + path;
    }

    void session(tcp::socket& control) {
        cwd_ = "/";
        bool loggedIn = false;
        std::string user;
        std::unique_ptr<tcp::acceptor> passive;
        boost::asio::streambuf input;
        reply(control, "220 ready");
        for (;;) {
            boost::system::error_code error;
            boost::asio::read_until(control, input, "\r\n", error);
            if (error) return;
            std::istream stream(&input);
            std::string line;
            std::getline(stream, line);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t space = line.find(' ');
            std::string verb = line.substr(0, space);
            for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
            {
                std::lock_guard<std::mutex> hold(mutex_);
                commands_.push_back(verb == "PASS" ? "PASS ***" : line);
            }
            if (verb == "USER") {
                user = argument;
                reply(control, "331 password");
            } else if (verb == "PASS") {
                loggedIn = user == user_ && argument == password_;
                reply(control, loggedIn ? "230 in" : "530 refused");
            } else if (verb == "QUIT") {
                reply(control, "221 bye");
                return;
            } else if (verb == "AUTH") {
                reply(control, "534 no TLS here");
            } else if (!loggedIn) {
                reply(control, "530 log in first");
            } else if (verb == "PWD") {
                reply(control, "257 \"" + cwd_ + "\"");
            } else if (verb == "CWD") {
                const std::string path = absolute(argument);
                std::lock_guard<std::mutex> hold(mutex_);
                if (path == "/" || folders_.count(path) != 0) {
                    cwd_ = path;
                    reply(control, "250 ok");
                } else {
                    reply(control, "550 no such folder");
                }
            } else if (verb == "MKD") {
                std::lock_guard<std::mutex> hold(mutex_);
                folders_.insert(absolute(argument));
                reply(control, "257 made");
            } else if (verb == "TYPE") {
                reply(control, "200 type set");
            } else if (verb == "EPSV") {
                passive = std::make_unique<tcp::acceptor>(
                    io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
                reply(control,
                      "229 passive (|||" + std::to_string(passive->local_endpoint().port()) + "|)");
            } else if (verb == "STOR" && passive) {
                const std::string path = absolute(argument);
                const std::string name = path.substr(path.rfind('/') + 1);
                bool refuse = false;
                {
                    std::lock_guard<std::mutex> hold(mutex_);
                    refuse = refused_.count(name) != 0;
                }
                if (refuse) {
                    passive.reset();
                    reply(control, "553 not allowed");
                    continue;
                }
                reply(control, "150 go");
                tcp::socket data(io_);
                passive->accept(data, error);
                passive.reset();
                std::string content;
                boost::asio::read(data, boost::asio::dynamic_buffer(content), error);
                {
                    std::lock_guard<std::mutex> hold(mutex_);
                    files_[path] = content;
                }
                reply(control, "226 stored");
            } else {
                reply(control, "502 not here");
            }
        }
    }

    std::string user_;
    std::string password_;
    boost::asio::io_context io_;
    tcp::acceptor acceptor_{io_};
    std::string cwd_;  // server thread
    std::mutex mutex_;
    bool stopping_ = false;
    int controlFd_ = -1;
    std::map<std::string, std::string> files_;
    std::set<std::string> folders_;
    std::set<std::string> refused_;
    std::vector<std::string> commands_;
    std::thread thread_;
};

}  // namespace kivtest
