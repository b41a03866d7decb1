// A fault report for the tests: it keeps the faults it was shown and answers
// from a script.
#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "tui/fault.h"

namespace corvandel::testing {

/// Answers the fault reports from `answers` in turn, then `whenOut`; keeps the
/// number of every fault shown, and runs `onShow` (if set) at each.
class ScriptedReport : public tui::FaultReport {
 public:
  explicit ScriptedReport(std::deque<tui::AfterFault> script = {},
                          tui::AfterFault whenOut = tui::AfterFault::Retry)
      : answers(std::move(script)), whenOut_(whenOut) {}

  tui::AfterFault show(tui::Fault fault) override {
    shown.push_back(fault.number);
    if (onShow) onShow();
    if (answers.empty()) return whenOut_;
    const tui::AfterFault answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<tui::AfterFault> answers;
  std::vector<int> shown;
  std::function<void()> onShow;

 private:
  tui::AfterFault whenOut_;
};

}  // namespace corvandel::testing
