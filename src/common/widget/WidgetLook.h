#pragma once

#include <QFont>
#include <QString>

// The fixed look shared by the styled controls.
namespace WidgetLook {

constexpr const char *FontFamily = "Arial";
constexpr int SmallPixelSize = 11;
constexpr int BoldWeight = 75;
constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;

// The thin scroll bar of the program's drop-down lists.
constexpr const char *ListScrollBarStyle =
    "QScrollBar:vertical{width:5px;border-image: url(:/Others/scrollbar_v.png)5 0 5 0;border-top:5px; "
    "border-bottom:5px;}QScrollBar::add-line:vertical{background:transparent;}"
    "QScrollBar::sub-line:vertical{background:transparent;}QScrollBar::sub-page:vertical{background:transparent;}"
    "QScrollBar::add-page:vertical{background:transparent;}QScrollBar::handle:vertical{width:4px; margin-left:1px; "
    "margin-right:1px;border-image: url(:/Others/scrollbar_handle_v.png) 5 0 5 0;border-top:5px; border-bottom:5px;}";

// A check box drawn as the on/off switch pictures of the IEC forms.
constexpr const char *SwitchCheckBoxStyle = "QCheckBox{\n\tmin-height:23px;\n\tmin-width:109px;\n}\n"
                                            "QCheckBox::indicator:unchecked{image: url(:/iec/Switch_OFF.png);}\n"
                                            "QCheckBox::indicator:checked{image: url(:/iec/Switch_ON.png);}";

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
