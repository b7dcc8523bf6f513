#include "workbench/poem.hpp"

namespace poem {

void Poem::replaceAll(std::vector<std::string> lines) {
  lines.resize(lines_.size());
  lines_ = std::move(lines);
}

}  // namespace poem
