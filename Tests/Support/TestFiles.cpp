/*
 * Reads and writes whole files in binary mode, so bytes pass through unchanged on every platform,
 * and builds height map images on top of that.
 */
#include "TestFiles.h"

#include <lodepng.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string ReadAll(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::stringstream Buffer;
    Buffer << In.rdbuf();
    return Buffer.str();
}

// "a\n\nb" gives "a", "" and "b", and empty text gives no lines. A carriage return before the line
// end stays in the line.
std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> Result;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);)
    {
        Result.push_back(Line);
    }
    return Result;
}

void WriteAll(const std::filesystem::path& Path, const std::string& Contents)
{
    std::filesystem::create_directories(Path.parent_path());
    // The temporary stream closes at the end of this statement, so the contents can be read back
    // as soon as the function returns.
    std::ofstream(Path, std::ios::binary) << Contents;
}

void WriteHeightMapPng(const std::filesystem::path& Path, int Width, int Height,
                       const std::vector<std::uint16_t>& Samples)
{
    // PNG keeps 16-bit samples big-endian.
    std::vector<unsigned char> Bytes;
    Bytes.reserve(2 * Samples.size());
    for (const std::uint16_t Sample : Samples)
    {
        // The sample 258 becomes the bytes 1 and 2.
        Bytes.push_back(static_cast<unsigned char>(Sample >> 8));
        Bytes.push_back(static_cast<unsigned char>(Sample & 0xff));
    }
    std::vector<unsigned char> Png;
    if (lodepng::encode(Png, Bytes, static_cast<unsigned>(Width), static_cast<unsigned>(Height), LCT_GREY, 16) != 0)
    {
        throw std::runtime_error("cannot make the height map " + Path.string());
    }
    WriteAll(Path, std::string(Png.begin(), Png.end()));
}
