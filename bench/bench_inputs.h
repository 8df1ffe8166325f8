// Inputs shared by the benchmarks, made once per process: the 48 MiB photo-sized PNG (with a
// given IDAT chunk size) in memory and as a file in a scratch directory.
#pragma once

#include <cstddef>
#include <string>

#include "editing/cquillet.h"

constexpr std::size_t kBigPngBytes = std::size_t{48} << 20;

// The 48 MiB PNG with idatKiB KiB per IDAT chunk and the typical texts.
const std::string& BigPng(int idatKiB);

// The same bytes written to a file; the path stays valid until the process ends.
const std::string& BigPngFile(int idatKiB);

// A path in the process's scratch directory, which is removed at exit.
std::string ScratchPath(const std::string& name);

// All ten slots in use, each with textBytes bytes of text in lines ending in CR LF.
TextRecords TenTexts(std::size_t textBytes);
