// SPDX-License-Identifier: GPL-3.0-or-later
// The two styles of workbench a program chooses from.
#include "workbench/workbench.hpp"

namespace poem {

namespace {

// "1--" to "N--", the numbers right-aligned to the widest.
std::vector<std::string> lineLabels(int lineCount) {
  // The last number has the most digits, so its length serves as the width for all of them. With
  // 11 lines the width is 2 and the labels run from " 1--" to "11--"; with 3 lines they run from
  // "1--" to "3--". A count below one gives no labels, as the loop never runs.
  const std::size_t width = std::to_string(lineCount).size();
  std::vector<std::string> labels;
  for (int n = 1; n <= lineCount; ++n) {
    const std::string number = std::to_string(n);
    // This unsigned subtraction cannot wrap, because no n up to lineCount has more digits than
    // lineCount itself.
    labels.push_back(std::string(width - number.size(), ' ') + number + "--");
  }
  return labels;
}

}  // namespace

// Each lead here pairs true with a count, where the other style pairs false with one. The two
// functions fill the layout independently, so a setting added to one needs its counterpart in the
// other.
WorkbenchSettings clearingAndReportingStyle(int lineCount) {
  WorkbenchSettings settings{
      .behaviour =
          {
              .failures = FailurePolicies::all(FailurePolicy::ReportAndStay),
              .offersQuit = false,
              .rangeTestsLineChoice = true,
              .retrievalHelp = RetrievalHelp::DiskMenu,
          },
      .layout = {},
  };
  // A reference, so that the assignments below land in the settings being returned; a copy would
  // leave their layout as it was initialised.
  WorkbenchLayout& layout = settings.layout;
  layout.labels = lineLabels(lineCount);
  layout.menu.lead = {true, 3};
  layout.show = {.lead = {true, 6}, .trailingLines = 3};
  layout.rewrite.lead = {true, 0};
  layout.rewrite.newLineLead = {true, 0};
  layout.rewrite.listingLead = {true, 0};
  layout.rewrite.listingTrailingLines = 3;
  layout.disk.lead = {true, 0};
  layout.disk.linesBeforePrompt = 1;
  layout.disk.linesAfterPrompt = 0;
  layout.file.lead = {true, 4};
  layout.file.linesAfterTitleLine = 0;
  layout.file.linesAfterNameLine = 0;
  layout.file.linesBeforeCreate = 1;
  layout.file.linesAfterCreate = 1;
  layout.retrieve.lead = {true, 6};
  layout.retrieve.linesBeforeOpen = 1;
  layout.catalog.lead = {true, 0};
  layout.afterHardCopy = {true, 0};
  layout.linesBeforeMainMenu = 2;
  return settings;
}

WorkbenchSettings scrollingAndLeavingStyle(int lineCount) {
  WorkbenchSettings settings{
      .behaviour =
          {
              .failures = FailurePolicies::all(FailurePolicy::LeaveEditor),
              .offersQuit = true,
              .rangeTestsLineChoice = false,
              .retrievalHelp = RetrievalHelp::Catalog,
          },
      .layout = {},
  };
  WorkbenchLayout& layout = settings.layout;
  // Labels depend only on the count, so both styles number poems of equal length alike.
  layout.labels = lineLabels(lineCount);
  layout.menu.lead = {false, 1};
  layout.show = {.lead = {false, 2}, .trailingLines = 0};
  layout.rewrite.lead = {false, 1};
  layout.rewrite.newLineLead = {false, 1};
  layout.rewrite.listingLead = {false, 1};
  layout.rewrite.listingTrailingLines = 0;
  layout.disk.lead = {false, 1};
  layout.disk.linesBeforePrompt = 0;
  layout.disk.linesAfterPrompt = 1;
  layout.file.lead = {false, 1};
  layout.file.linesAfterTitleLine = 1;
  layout.file.linesAfterNameLine = 1;
  layout.file.linesBeforeCreate = 0;
  layout.file.linesAfterCreate = 0;
  layout.retrieve.lead = {false, 1};
  layout.retrieve.linesBeforeOpen = 0;
  layout.catalog.lead = {false, 1};
  layout.afterHardCopy = {false, 1};
  layout.linesBeforeMainMenu = 0;
  return settings;
}

}  // namespace poem
