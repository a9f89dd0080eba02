/*
 * Wraps Qt's Fusion style in a proxy that answers the size and caption-gap queries for check boxes
 * and radio buttons with fixed numbers and leaves every other metric to Fusion.
 */
#include "platform/style.h"

#include <QProxyStyle>
#include <QStyleFactory>

namespace mirvel {
namespace {

class WindowStyle : public QProxyStyle {
 public:
  // The proxy takes ownership of the style it is given.
  WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return kIndicatorPixels;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return kIndicatorCaptionGap;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

}  // namespace

QStyle* MakeWindowStyle() { return new WindowStyle; }

}  // namespace mirvel
