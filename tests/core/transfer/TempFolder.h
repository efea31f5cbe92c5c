#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace Mendrova::Testing {

class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mendrova-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        FPath = pattern;
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string File(const std::string& name) const { return (FPath / name).string(); }

private:
    std::filesystem::path FPath;
};

// HOME, the stand-in for drive C:, points at the given folder while this lives.
class THome {
public:
    explicit THome(const std::string& path)
    {
        if (const char* home = std::getenv("HOME"))
            FSaved = home;
        setenv("HOME", path.c_str(), 1);
    }
    ~THome()
    {
        if (FSaved)
            setenv("HOME", FSaved->c_str(), 1);
        else
            unsetenv("HOME");
    }
    THome(const THome&) = delete;
    THome& operator=(const THome&) = delete;

private:
    std::optional<std::string> FSaved;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace Mendrova::Testing
