// Paths joined from stored texts stay inside their base; names are single steps; the project
// type registry keeps the latest values and the registration order.

#include <gtest/gtest.h>

#include <string>

#include "projecttool/editions.h"
#include "projecttool/project/projecttyperegistry.h"
#include "projecttool/support/projectpath.h"

namespace {

using kiv::projecttool::isSingleName;
using kiv::projecttool::projectPath;

// The expected text is the joined path with forward slashes and without empty or "." steps.
struct PathCase {
    const char* base;
    const char* relative;
    const char* expected;
};

// What counts is where the steps end up, not whether ".." occurs: "a/.." comes back to the base
// and is accepted, while "a/../../x" ends one level above it and is refused. A relative text that
// starts with either slash is refused as well, instead of being read as relative.
TEST(ProjectPath, JoinsInsideTheBaseOnly) {
    const PathCase cases[] = {
        {"/w", "Demo/Demo.prj", "/w/Demo/Demo.prj"},
        {"/w", "Demo\\src\\main.jm", "/w/Demo/src/main.jm"},
        {"/w/", "a//b/./c", "/w/a/b/c"},
        {"/w", "", "/w"},
        {"/w", "a/..", "/w"},
        {"/w", "..", ""},
        {"/w", "..\\x", ""},
        {"/w", "a/../../x", ""},
        {"/w", "/etc/passwd", ""},
        {"/w", "\\etc", ""},
        {"/w", "../w2/x", ""},  // a sibling sharing the prefix is outside
        {"", "x", ""},
        {"/", "x", "/x"},
        {"C:\\w", "x", "C:/w/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            projectPath(QString::fromUtf8(c.base), QString::fromUtf8(c.relative)).toStdString(),
            c.expected)
            << c.base << " + " << c.relative;
    }
    // The overload for wide strings has to follow the same rules, here with a backslash and
    // non-ASCII names.
    EXPECT_EQ(projectPath(std::wstring(L"/w/工程"), std::wstring(L"源\\甲.jm")),
              L"/w/工程/源/甲.jm");
}

// Two leading dots alone don't disqualify a name: "..a" is an ordinary one, while exactly "." or
// ".." is a step and not a name.
TEST(ProjectPath, SingleNames) {
    for (const wchar_t* name : {L"Demo", L"main.b.jm", L"工程 1", L"..a"}) {
        EXPECT_TRUE(isSingleName(std::wstring(name)))
            << QString::fromWCharArray(name).toStdString();
    }
    // These are std::wstring values because the last one holds a null character. Its length of 3
    // must be given; without it the text would end at the null and become "a", which is a valid
    // name.
    for (const std::wstring& name :
         {std::wstring(), std::wstring(L"."), std::wstring(L".."), std::wstring(L"../x"),
          std::wstring(L"a/b"), std::wstring(L"a\\b"), std::wstring(L"a\0b", 3)}) {
        EXPECT_FALSE(isSingleName(name)) << QString::fromStdWString(name).toStdString();
    }
}

// Builds an entry with just the type, category and name set, for either edition.
template <class E>
kiv::projecttool::ProjectTypeInfo<E> typeInfo(const char* type, const wchar_t* category,
                                              const wchar_t* name) {
    kiv::projecttool::ProjectTypeInfo<E> info;
    // The text is built from a character range because its type depends on the edition. The
    // characters are taken over one by one without decoding, so the type should be plain ASCII.
    info.projectType = typename E::TypeText(type, type + std::char_traits<char>::length(type));
    info.category = category;
    info.name = name;
    return info;
}

template <class E>
class ProjectTypeRegistryTest : public ::testing::Test {};
using Editions = ::testing::Types<kiv::projecttool::Edition1, kiv::projecttool::Edition2>;
TYPED_TEST_SUITE(ProjectTypeRegistryTest, Editions);

// Registering "b" again adds a third place to the list but replaces the values for that type, so
// both of its places show the newer name: 丙, 甲, 丙.
TYPED_TEST(ProjectTypeRegistryTest, LatestValuesInRegistrationOrder) {
    using E = TypeParam;
    kiv::projecttool::ProjectTypeRegistry<E> registry;
    registry.registerType(typeInfo<E>("b", L"类", L"乙"));
    registry.registerType(typeInfo<E>("a", L"类", L"甲"));
    registry.registerType(typeInfo<E>("b", L"类", L"丙"));

    kiv::projecttool::ProjectTypeList<E> list;
    ASSERT_EQ(registry.projectTypes(list), kiv::RESULT_OK);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, L"丙");
    EXPECT_EQ(list[1].name, L"甲");
    EXPECT_EQ(list[2].name, L"丙");

    // The result is filled in beforehand to show that a failed lookup leaves it alone. Type ids
    // are case-sensitive, so "B" doesn't find "b".
    kiv::projecttool::ProjectTypeInfo<E> found = typeInfo<E>("x", L"", L"untouched");
    EXPECT_EQ(registry.findProjectType(typeInfo<E>("B", L"", L"").projectType, found),
              kiv::RESULT_NONE);
    EXPECT_EQ(found.name, L"untouched");
    EXPECT_EQ(registry.findProjectType(typeInfo<E>("b", L"", L"").projectType, found),
              kiv::RESULT_OK);
    EXPECT_EQ(found.name, L"丙");

    using kiv::projecttool::wizardKey;
    EXPECT_EQ(registry.findProjectTypeByWizard(wizardKey(L"类", L"甲"), found), kiv::RESULT_OK);
    EXPECT_EQ(found.projectType, typeInfo<E>("a", L"", L"").projectType);
    // The name 乙 was replaced when "b" was registered again, so the old wizard key no longer leads
    // anywhere.
    EXPECT_EQ(registry.findProjectTypeByWizard(wizardKey(L"类", L"乙"), found), kiv::RESULT_NONE);
}

}  // namespace
