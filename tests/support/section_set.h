// One section of each family (tray sizing and rating, packing sizing and rating), a results list
// and a diagnostic object, made through the C interface and freed together.
#pragma once

#include "kolm/packing_sections.h"
#include "kolm/results.h"
#include "kolm/tray_sections.h"

namespace kolm::testing {

struct SectionSet {
  CQVTraySizingSection* tss = QVKOLM_GetTraySizingSection();
  CQVTrayRatingSection* trs = QVKOLM_GetTrayRatingSection();
  CQVPackSizingSection* pss = QVKOLM_GetPackSizingSection();
  CQVPackRatingSection* prs = QVKOLM_GetPackRatingSection();
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  CQVKOLMDiagnostic* diagnostic = QVKOLM_GetQVKOLMDiagnostic();

  SectionSet() = default;
  SectionSet(const SectionSet&) = delete;
  SectionSet& operator=(const SectionSet&) = delete;
  ~SectionSet() {
    QVKOLM_FreeTraySizingSection(tss);
    QVKOLM_FreeTrayRatingSection(trs);
    QVKOLM_FreePackSizingSection(pss);
    QVKOLM_FreePackRatingSection(prs);
    QVKOLM_FreeQVKOLMResults(results);
    QVKOLM_FreeQVKOLMDiagnostic(diagnostic);
  }
};

}  // namespace kolm::testing
