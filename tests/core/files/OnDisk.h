#pragma once
// A fresh folder for each test of files on disk, with what the tests put there and read back.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace Mendrova::Testing {

namespace fs = std::filesystem;
using TBytes = std::vector<std::uint8_t>;

inline fs::path PutFile(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

inline fs::path PutFile(const fs::path& path) { return PutFile(path, TBytes(5, 'o')); }

inline TBytes Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

inline struct stat StatOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

class TOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/mendrova-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Folders a case locked are opened again, so that a user can remove what is in them.
        for (const auto& entry : fs::recursive_directory_iterator(Folder, ignored))
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(Folder, ignored);
    }

    std::string Put(const std::string& name, std::span<const std::uint8_t> bytes) const
    {
        return PutFile(Folder / name, bytes).string();
    }
    // Everything in the folder and its subfolders, by its path from the folder, in order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(Folder))
            names.push_back(entry.path().lexically_relative(Folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path Folder;
};

}  // namespace Mendrova::Testing
