// tests/testing/files.h: small helpers of the tests that read files and name parameters.
#pragma once

#include <filesystem>
#include <string>

#include "gtest/gtest.h"

namespace lrexplain::testing {

// The whole file, byte for byte ("" when it cannot be read).
std::string read_file(const std::filesystem::path& path);

// A parameter as a test name: every byte but letters and digits becomes '_'.
std::string param_name(const ::testing::TestParamInfo<std::string>& param);

}  // namespace lrexplain::testing
