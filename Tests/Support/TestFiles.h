// Files as tests write and read them: whole files, lines of text, 16-bit height maps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/** The file's bytes; empty when it cannot be read. */
std::string ReadAll(const std::filesystem::path& Path);

/** The lines of Text without their line ends; a last line without one counts too. */
std::vector<std::string> Lines(const std::string& Text);

/** Writes a file, making its folders; an existing file is replaced. */
void WriteAll(const std::filesystem::path& Path, const std::string& Contents);

/** Writes a 16-bit grey PNG of Width x Height samples, row by row, as a landscape height map; throws
 *  std::runtime_error when there are too few samples to fill it. */
void WriteHeightMapPng(const std::filesystem::path& Path, int Width, int Height,
                       const std::vector<std::uint16_t>& Samples);
