// The きろく view's report as JSON, for the page to draw: every text, the
// chart's layout, each mistake kind's trend and example, all from
// kiroku_view.h; and the view's fixed texts.
#pragma once

#include "behaviour/kiroku_summary.h"
#include "behaviour/kiroku_view.h"

#include <string>
#include <string_view>

namespace pomurako {

// maxLabels: how many labels fit under the chart's bars.
std::string ReportJson(const KirokuSummary& summary, std::string_view child, std::string_view today, Span span,
                       int maxLabels);

// The view's fixed texts, by name.
std::string KirokuTextsJson();

}  // namespace pomurako
