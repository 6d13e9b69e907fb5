// Choosing the scale a Wayland surface's buffer is drawn at.
#include "platform/forms/wayland_scale.h"

#include <algorithm>

#include "platform/forms/scaling.h"

namespace forms {
namespace {

constexpr int kWhole = 120;

int ScaleIn120ths(const ScaleOffers& offers) {
  if (offers.Fractional120 && offers.Viewporter) return *offers.Fractional120;
  const auto& fractions = offers.EnteredOutputFractions;
  if (!fractions.empty() && offers.Viewporter) return *std::max_element(fractions.begin(), fractions.end());
  if (offers.PreferredBufferScale) return *offers.PreferredBufferScale * kWhole;
  if (!offers.EnteredOutputScales.empty())
    return *std::max_element(offers.EnteredOutputScales.begin(), offers.EnteredOutputScales.end()) *
           kWhole;
  const auto& all = offers.AllOutputScales;
  if (!all.empty() && std::all_of(all.begin(), all.end(), [&](int scale) { return scale == all[0]; }))
    return all[0] * kWhole;
  return kWhole;
}

}  // namespace

SurfaceScale ChooseSurfaceScale(const ScaleOffers& offers) {
  const int scale = ScaleIn120ths(offers);
  if (scale <= kWhole) return {};
  // The scale as the desktop resolution an X11 desktop of that scale sets, so both scale alike.
  const Scaling window((scale * kDefaultPixelsPerInch + kWhole / 2) / kWhole);
  if (offers.Viewporter) return {window, 1, true};
  if (scale % kWhole == 0) return {window, scale / kWhole, false};
  return {};
}

}  // namespace forms
