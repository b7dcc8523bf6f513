// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the workbench tests of both programs share: a workbench over the platform doubles, and the
// failures each form meets in its own way.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "testing/dialogue.hpp"
#include "testing/doubles.hpp"
#include "workbench/poem.hpp"
#include "workbench/workbench.hpp"

namespace poem::testing {

// A workbench over a FakePlatform, for one program's form, its poem empty.
struct Bench {
  Bench(const WorkbenchSettings& form, const std::string& script)
      : platform(script), poem(form.lineCount()), workbench(form, platform.services(), poem) {}

  FakePlatform platform;
  Poem poem;
  Workbench workbench;
};

// The bytes of a poem file holding `texts`.
std::string poemBytes(std::initializer_list<std::string> texts);

// One failure of the platform, or a refused title, met inside the editor.
struct FailureCase {
  const char* name;
  const char* script;  // from the editor menu to the failing operation
  std::optional<DirectoryOp> directoryOp;
  std::optional<PrinterOp> printerOp;
  bool menuMissing;
  const char* report;  // the line that reports it, where the form reports failures
};

extern const std::vector<FailureCase> kWorkbenchFailures;

// Makes `bench` fail as `failure` says, with the poem files "kept.POM" (a whole poem of "kept"
// lines) and "short.POM" (two lines) in its directory.
void arm(Bench& bench, const FailureCase& failure);

// Scripts from the editor menu that run out inside each of its screens.
extern const std::vector<std::string> kEditorEndOfInputScripts;

}  // namespace poem::testing
