#pragma once

#include <QFont>
#include <QString>

// The fixed look shared by the styled controls.
namespace WidgetLook {

constexpr const char *FontFamily = "Arial";
constexpr int SmallPixelSize = 11;
constexpr int BoldWeight = 75;
constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;

// "Arial" at the given pixel size, bold (weight 75) or normal.
inline QFont font(int pixelSize = SmallPixelSize, bool bold = false)
{
    QFont result(QString::fromLatin1(FontFamily));
    result.setPixelSize(pixelSize);
    if (bold)
        result.setWeight(BoldWeight);
    return result;
}

} // namespace WidgetLook
