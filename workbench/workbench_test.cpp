#include "workbench/workbench.hpp"

#include <gtest/gtest.h>

#include "testing/dialogue.hpp"

namespace poem {
namespace {

using testing::FakePlatform;

}  // namespace
}  // namespace poem
