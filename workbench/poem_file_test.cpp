#include "workbench/poem_file.hpp"

#include <gtest/gtest.h>
