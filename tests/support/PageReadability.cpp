/*
 * Finds the texts of a rendered page that a user could not read: cut off, elided without a tool
 * tip, not drawn, out of reach, or too close in colour to what lies behind them. offences() drives
 * two passes over the visible widgets. The first asks whether a parent hides the widget for good,
 * then paints it into a recording device and compares the texts drawn with the text the widget
 * holds. The second grabs the root as an image and samples the pixels around the recorded texts,
 * scrolling parts into view where needed. The recorded texts, kept by the widget that painted
 * them, are what links the passes, so recording has to come before any colour check.
 */
#include "PageReadability.h"

#include "RecordingPaintDevice.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace PageReadability {

namespace {

// A text may reach this far past its box sideways: the last pixel column
// of an advance is often blank.
constexpr double WidthTolerance = 1.0;
// A text box is ascent plus descent; the font's own leading leaves this
// much of it blank, which a row may cut.
constexpr double HeightTolerance = 2.0;
// Fewer background pixels than this tell nothing about the colour behind.
constexpr int LeastSampledPixels = 6;
// Pixels this close to the text's colour in every channel count as the text.
constexpr int NearTextColour = 24;
// Colours grouped by their high four bits per channel.
constexpr QRgb ColourGroupMask = 0xf0f0f0;

// Decides where a widget's text is read from and which box it must fit. None leaves a widget out
// of the text and colour checks, though its style sheet is still searched for images.
enum class Kind { None, Label, Button, LineEdit, ComboBox, Header };

Kind kindOf(const QWidget *widget)
{
    // Direct children of a tab bar, such as its scroll arrows, are left out; this test has to
    // stand before the button test, which would accept them.
    if (qobject_cast<const QTabBar *>(widget->parentWidget()))
        return Kind::None;
    if (qobject_cast<const QLabel *>(widget))
        return Kind::Label;
    if (qobject_cast<const QAbstractButton *>(widget))
        return Kind::Button;
    if (qobject_cast<const QLineEdit *>(widget))
        return Kind::LineEdit;
    if (qobject_cast<const QComboBox *>(widget))
        return Kind::ComboBox;
    if (qobject_cast<const QHeaderView *>(widget))
        return Kind::Header;
    return Kind::None;
}

// Drops the shortcut markers of a button text. A doubled ampersand stands for a real one, so it is
// parked as \x01 while the single ones go: "Save && &Quit" becomes "Save \x01 &Quit", then "Save
// \x01 Quit", then "Save & Quit".
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Reduces a label's text to the characters a reader sees, since markup never appears among the
// drawn texts. With AutoText the choice between plain and rich follows Qt's own guess.
QString plainText(const QLabel *label)
{
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// The text the widget is meant to show; empty when it shows none.
QString intendedText(const QWidget *widget, Kind kind)
{
    switch (kind) {
    case Kind::Label: return plainText(static_cast<const QLabel *>(widget));
    case Kind::Button: return withoutMnemonic(static_cast<const QAbstractButton *>(widget)->text());
    case Kind::LineEdit: return static_cast<const QLineEdit *>(widget)->text();
    case Kind::ComboBox: {
        auto *combo = static_cast<const QComboBox *>(widget);
        // An editable combo box shows its text in a child line edit, which is visited as a widget
        // of its own; an empty text here keeps it from being judged twice.
        return combo->isEditable() ? QString() : combo->currentText();
    }
    // A header has one text per section rather than one for the widget, so textFaults() reads them
    // through sectionsOf() instead.
    case Kind::Header:
    case Kind::None: break;
    }
    return QString();
}

// Takes out all white space before texts are compared, so that a text wrapped over lines or drawn
// in several pieces still equals its source.
QString squeezed(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The box the widget's style draws its text into.
QRect textArea(QWidget *widget, Kind kind)
{
    switch (kind) {
    case Kind::Label: return widget->contentsRect();
    case Kind::LineEdit: {
        // The style works out the contents box from the option, so frame width and state must
        // match the edit's own; the text margins are the edit's business and come off afterwards.
        auto *edit = static_cast<QLineEdit *>(widget);
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->contentsRect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.state |= QStyle::State_Sunken;
        return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit) - edit->textMargins();
    }
    // The edit field leaves out the drop-down arrow, so a text that runs under the arrow counts as
    // cut off.
    case Kind::ComboBox: {
        auto *combo = static_cast<QComboBox *>(widget);
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        option.subControls = QStyle::SC_All;
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    }
    // A button's text is held against the whole widget. Headers do not get here from textFaults(),
    // which measures them section by section.
    case Kind::Button:
    case Kind::Header:
    case Kind::None: break;
    }
    return widget->rect();
}

// Rounds to whole pixels for the messages: a box of 80.2 by 19.6 at 10.4, 3.6 reads "80x20 at
// 10,4".
QString describe(const QRectF &box)
{
    return QStringLiteral("%1x%2 at %3,%4")
        .arg(qRound(box.width()))
        .arg(qRound(box.height()))
        .arg(qRound(box.x()))
        .arg(qRound(box.y()));
}

// What of a drawn text its box cuts off, or empty when it fits.
QString cutOff(const RecordingPaintDevice::DrawnText &drawn, const QRectF &area)
{
    const QRectF &box = drawn.box;
    QStringList cuts;
    // Position decides, not width: in an area from 0 to 100 a text ending at 101 passes and one
    // ending at 101.5 is cut. A narrow text pushed past an edge is therefore reported too, with a
    // width smaller than the area's.
    if (box.left() < area.left() - WidthTolerance || box.right() > area.right() + WidthTolerance)
        cuts << QStringLiteral("%1 px wide in %2 px").arg(qRound(box.width())).arg(qRound(area.width()));
    // The height both boxes share, negative when they do not meet, which the message shows as 0. A
    // text 16 pixels high passes with 14 of them inside the area and is cut with 13.
    const double shown = std::min(box.bottom(), area.bottom()) - std::max(box.top(), area.top());
    if (shown < box.height() - HeightTolerance)
        cuts << QStringLiteral("%1 px high in %2 px").arg(qRound(box.height())).arg(qRound(std::max(shown, 0.0)));
    if (cuts.isEmpty())
        return QString();
    return QStringLiteral("text \"%1\" cut off: %2 (box %3, text %4)")
        .arg(drawn.text, cuts.join(QLatin1String(", ")), describe(area), describe(box));
}

// Declared ahead of its definition because nameOf() needs it.
QAbstractScrollArea *scrollAreaOfViewport(QWidget *widget);

// Names a widget for a report. A viewport goes by its scroll area, which matters for headers:
// their colours are checked under the viewport. Without an object name, the class and the first 24
// characters of a label's or button's text have to do.
QString nameOf(const QWidget *widget)
{
    if (QAbstractScrollArea *area = scrollAreaOfViewport(const_cast<QWidget *>(widget)))
        widget = area;
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), text.left(24));
}

// An empty text is refused first, because every string contains the empty one and any tool tip
// would then excuse the widget.
bool toolTipHolds(const QWidget *widget, const QString &text)
{
    return !text.isEmpty() && widget->toolTip().contains(text);
}

// The header's visible sections with their texts and tool tips.
struct Section
{
    QRect rect;
    QString text;
    QString toolTip;
};

// Lists the sections in the order they appear on screen, while size, position and model data are
// asked for by logical index; the two differ once sections have been moved. The rectangles are in
// viewport coordinates, the same as the texts recorded from the viewport.
QVector<Section> sectionsOf(const QHeaderView *header)
{
    QVector<Section> sections;
    const QAbstractItemModel *model = header->model();
    if (!model)
        return sections;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
            continue;
        const int at = header->sectionViewportPosition(logical);
        const QRect rect = header->orientation() == Qt::Horizontal
                               ? QRect(at, 0, header->sectionSize(logical), header->height())
                               : QRect(0, at, header->width(), header->sectionSize(logical));
        // A section scrolled wholly out of the viewport is dropped, as it would otherwise be
        // reported as not drawn.
        if (!rect.intersects(header->viewport()->rect()))
            continue;
        sections.append({rect, model->headerData(logical, header->orientation(), Qt::DisplayRole).toString(),
                         model->headerData(logical, header->orientation(), Qt::ToolTipRole).toString()});
    }
    return sections;
}

// Texts that do not fit, are not drawn, or are drawn elided without their
// whole text in a tool tip.
QStringList textFaults(QWidget *widget, Kind kind, const QVector<RecordingPaintDevice::DrawnText> &drawn)
{
    QStringList faults;
    if (kind == Kind::Header) {
        auto *header = static_cast<QHeaderView *>(widget);
        for (const Section &section : sectionsOf(header)) {
            if (squeezed(section.text).isEmpty())
                continue;
            const QRectF area = section.rect;
            QString shown;
            for (const auto &text : drawn) {
                // A drawn text belongs to the section that holds its centre, so one that spills
                // over the border is still charged to its own section.
                if (!area.contains(text.box.center()))
                    continue;
                shown += text.text;
                const QString cut = cutOff(text, area);
                if (!cut.isEmpty())
                    faults << QStringLiteral("section ") + cut;
            }
            // The tool tip excuses a text that was shortened, not one that was cut off, which has
            // already been reported above.
            if (squeezed(shown) != squeezed(section.text) && !section.toolTip.contains(section.text))
                faults << QStringLiteral("section \"%1\" shown as \"%2\"").arg(section.text, shown);
        }
        return faults;
    }
    const QString intended = intendedText(widget, kind);
    // A widget without text of its own, such as a button with only an icon, has nothing to be
    // judged by.
    if (squeezed(intended).isEmpty())
        return faults;
    QString shown;
    const QRectF area = textArea(widget, kind);
    for (const auto &text : drawn) {
        // A child drawn over the text hides it from the user.
        if (coveredByChild(widget, text.box.center().toPoint()))
            continue;
        shown += text.text;
        const QString cut = cutOff(text, area);
        if (!cut.isEmpty() && !toolTipHolds(widget, intended))
            faults << cut;
    }
    // Drawing nothing is a fault even when the tool tip holds the text. A line edit is spared the
    // comparison, since it may show only the part around its cursor or other characters in place
    // of a password.
    if (squeezed(shown).isEmpty())
        faults << QStringLiteral("draws none of its text \"%1\"").arg(intended);
    else if (kind != Kind::LineEdit && squeezed(shown) != squeezed(intended) && !toolTipHolds(widget, intended))
        faults << QStringLiteral("shows \"%1\" of its text \"%2\"").arg(shown, intended);
    return faults;
}

// The scroll area whose viewport is the widget, if any.
QAbstractScrollArea *scrollAreaOfViewport(QWidget *widget)
{
    // The parent alone does not settle it: a scroll area has other children besides its viewport,
    // and those yield null.
    auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}

// Whether the area's scroll bars can move `rect` (viewport coordinates) into
// the viewport. A form needs its bar shown to tell the user there is more;
// a table scrolls under the wheel and a drag even with its bars hidden.
bool canScrollInto(const QAbstractScrollArea *area, const QRect &rect)
{
    const QRect view = area->viewport()->rect();
    const bool table = qobject_cast<const QAbstractItemView *>(area) != nullptr;
    // `before` and `after` are the pixels by which the rectangle sticks out at the start and at
    // the end; zero or less means that side is already in view. For a view of rows 0 to 99 and a
    // rectangle from 150 to 169, `after` is 70, so a bar at 0 needs a maximum of at least 70.
    const auto reaches = [table](const QScrollBar *bar, int before, int after) {
        if (before <= 0 && after <= 0)
            return true;
        if (!table && !bar->isVisible())
            return false;
        return bar->value() - bar->minimum() >= before && bar->maximum() - bar->value() >= after;
    };
    // A rectangle larger than the view only needs its start brought in.
    const int right = rect.width() > view.width() ? rect.left() - view.left() : rect.right() - view.right();
    // For a rectangle 300 high at 40 in a view 200 high this gives 40, the distance to its top,
    // instead of the 140 to its bottom.
    const int bottom = rect.height() > view.height() ? rect.top() - view.top() : rect.bottom() - view.bottom();
    return reaches(area->horizontalScrollBar(), view.left() - rect.left(), right)
           && reaches(area->verticalScrollBar(), view.top() - rect.top(), bottom);
}

// Where a parent hides the widget from view for good, or empty.
QString unreachable(QWidget *widget, QWidget *root)
{
    // `rect` is carried outwards one parent at a time, always in the coordinates of the parent
    // under test, and the first parent that hides it ends the search. The walk stops at the root,
    // so nothing outside the page counts.
    QRect rect = widget->rect();
    QWidget *child = widget;
    for (QWidget *up = widget->parentWidget(); up && child != root; up = child->parentWidget()) {
        rect.translate(child->pos());
        if (QAbstractScrollArea *area = scrollAreaOfViewport(up)) {
            if (!canScrollInto(area, rect))
                return QStringLiteral("lies at %1 beyond what scroll area %2 (%3x%4) can scroll to")
                    .arg(describe(rect), nameOf(area))
                    .arg(up->width())
                    .arg(up->height());
            // Once the widget can be scrolled into view, what matters further out is whether the
            // scroll area itself can be seen, so its whole rectangle takes the widget's place.
            child = area;
            rect = area->rect();
            continue;
        }
        // A plain parent cannot move its children, so even one pixel outside it is lost.
        if (!up->rect().contains(rect))
            return QStringLiteral("lies at %1 outside %2 (%3x%4)")
                .arg(describe(rect), nameOf(up))
                .arg(up->width())
                .arg(up->height());
        child = up;
    }
    return QString();
}

// What lies behind a text drawn in `text` colour in the rectangle, as if
// the text were hidden: the colour drawn most often once the text's own
// pixels are left out (colours grouped coarsely, so a gradient counts as
// one), or the text's colour itself when nearly every pixel carries it.
QColor backgroundIn(const QImage &image, const QRect &rect, const QColor &text)
{
    const auto nearText = [&text](QRgb pixel) {
        return std::abs(qRed(pixel) - text.red()) < NearTextColour && std::abs(qGreen(pixel) - text.green()) < NearTextColour
               && std::abs(qBlue(pixel) - text.blue()) < NearTextColour;
    };
    struct Group
    {
        int count = 0;
        qint64 red = 0, green = 0, blue = 0;
    };
    QHash<QRgb, Group> groups;
    int textPixels = 0;
    int all = 0;
    // An empty intersection runs neither loop and ends in the invalid colour below, which tells
    // the caller to skip the text.
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ++all;
            if (nearText(pixel)) {
                ++textPixels;
                continue;
            }
            // The mask puts (244, 246, 248) and (250, 250, 250) into the same group, 0xf0f0f0. The
            // full channel values are summed, so the result is the group's true average and not
            // the rounded key.
            Group &group = groups[pixel & ColourGroupMask];
            ++group.count;
            group.red += qRed(pixel);
            group.green += qGreen(pixel);
            group.blue += qBlue(pixel);
        }
    }
    if (all < LeastSampledPixels)
        return QColor();
    // With almost no other pixel the text has melted into its background. Returning its own colour
    // makes the contrast 1, so it is reported instead of skipped.
    if (all - textPixels < LeastSampledPixels)
        return QColor(text.rgb());
    // At least LeastSampledPixels pixels were grouped by now, so a largest group exists and its
    // count is not zero.
    const Group *most = nullptr;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (!most || it.value().count > most->count)
            most = &it.value();
    }
    return QColor(int(most->red / most->count), int(most->green / most->count), int(most->blue / most->count));
}

// Mixes a translucent text colour with its background to get the colour the eye meets: black at
// alpha 0.5 over white gives 0.5 in each channel. An opaque colour comes back as it was.
QColor laidOver(const QColor &text, const QColor &background)
{
    const double alpha = text.alphaF();
    return QColor::fromRgbF(text.redF() * alpha + background.redF() * (1 - alpha),
                            text.greenF() * alpha + background.greenF() * (1 - alpha),
                            text.blueF() * alpha + background.blueF() * (1 - alpha));
}

// Texts too close in colour to what the page draws behind them; `page` is
// the root rendered as it stands.
QStringList faintTexts(QWidget *widget, QWidget *root, const QImage &page,
                       const QVector<RecordingPaintDevice::DrawnText> &drawn)
{
    QStringList faint;
    // The text boxes and the visible region are in widget coordinates, the page image in those of
    // the root; `at` leads from one to the other. Clipping to the visible part first keeps pixels
    // of whatever covers the rest out of the sample.
    const QPoint at = widget->mapTo(root, QPoint());
    const QRect seen = widget->visibleRegion().boundingRect();
    for (const auto &text : drawn) {
        if (squeezed(text.text).isEmpty())
            continue;
        const QRect box = text.box.toAlignedRect() & seen;
        const QColor behind = backgroundIn(page, box.translated(at), text.color);
        if (!behind.isValid())
            continue;
        const QColor colour = laidOver(text.color, behind);
        const double ratio = contrast(colour, behind);
        if (ratio < LeastContrast)
            faint << QStringLiteral("text \"%1\" faint: %2 on %3, contrast %4:1")
                         .arg(text.text, colour.name(), behind.name())
                         .arg(ratio, 0, 'f', 1);
    }
    return faint;
}

// The root is listed without a visibility test. Child widgets that are windows of their own, such
// as dialogs, are left out because they are not part of the page's image.
QList<QWidget *> shownWidgets(QWidget *root)
{
    QList<QWidget *> shown{root};
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->window() == root->window())
            shown << widget;
    }
    return shown;
}

// Compares bounding rectangles only, so a gap inside the visible region goes unnoticed while a
// clipped edge does not.
bool fullySeen(QWidget *widget)
{
    return widget->visibleRegion().boundingRect() == widget->rect();
}

// Finds the nearest scroll area between the widget and the root, the root itself excluded. Item
// views do not qualify, as the caller needs QScrollArea's ensureWidgetVisible().
QScrollArea *scrollAreaAround(QWidget *widget, QWidget *root)
{
    for (QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up))
            return area;
    }
    return nullptr;
}

} // namespace

// The point is in the widget's coordinates, which are also those of its children's geometry. A
// child that is a window is passed over, since its geometry is a place on the screen.
bool coveredByChild(const QWidget *widget, const QPoint &point)
{
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && child->isVisible() && !child->isWindow() && child->geometry().contains(point))
            return true;
    }
    return false;
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear before weighting, which
// gives 0 for black and 1 for white.
double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Collects the image paths in a style sheet, quoted or not, that lead to no file, each once
// however often it is named.
QStringList missingImages(const QString &styleSheet)
{
    static const QRegularExpression url(QStringLiteral("url\\(\\s*[\"']?([^\"')]+?)[\"']?\\s*\\)"));
    QStringList missing;
    auto match = url.globalMatch(styleSheet);
    while (match.hasNext()) {
        QString path = match.next().captured(1).trimmed();
        // Style sheets may write resources as "qrc:/a.png" while QFile expects ":/a.png"; cutting
        // three characters keeps the colon.
        if (path.startsWith(QLatin1String("qrc:")))
            path = path.mid(3);
        if (!QFile::exists(path) && !missing.contains(path))
            missing << path;
    }
    return missing;
}

// The root has to be shown beforehand, because visibility and visible regions steer both passes.
// Scroll areas moved for the colour checks stay where they were left.
QStringList offences(QWidget *root, const QString &window, const QString &page)
{
    QStringList found;
    const auto report = [&](const QWidget *widget, const QString &what) {
        found << QStringLiteral("%1 / %2 / %3: %4").arg(window, page, nameOf(widget), what);
    };
    QList<QWidget *> pending;
    QHash<QWidget *, QVector<RecordingPaintDevice::DrawnText>> texts;
    for (QWidget *widget : shownWidgets(root)) {
        // Comes before the kind is tested, so that containers without text have their style sheets
        // searched as well.
        for (const QString &image : missingImages(widget->styleSheet()))
            report(widget, QStringLiteral("names image %1, which the resources lack").arg(image));
        const Kind kind = kindOf(widget);
        if (kind == Kind::None)
            continue;
        if (widget != root) {
            const QString hidden = unreachable(widget, root);
            if (!hidden.isEmpty()) {
                report(widget, hidden);
                // A widget nobody can reach gets this one report; its text and colours are not
                // looked at.
                continue;
            }
        }
        // A header draws its sections on its viewport, in viewport coordinates.
        QWidget *painted = kind == Kind::Header ? static_cast<QHeaderView *>(widget)->viewport() : widget;
        RecordingPaintDevice device(painted->size());
        device.record(painted);
        for (const QString &fault : textFaults(widget, kind, device.texts()))
            report(widget, fault);
        // Stored under the widget that painted, for a header its viewport, because `pending` holds
        // the same pointers and the boxes are in that widget's coordinates.
        texts.insert(painted, device.texts());
        pending << painted;
    }
    // Colours as the page draws them: first what shows now, then each part a
    // scroll area holds out of view, scrolled in.
    QImage drawn = root->grab().toImage();
    // Reads `drawn` by reference, so each call works on the latest grab.
    const auto checkColours = [&](QWidget *widget) {
        for (const QString &fault : faintTexts(widget, root, drawn, texts.value(widget)))
            report(widget, fault);
    };
    // Widgets in full view are all checked against the first grab; those that need scrolling wait,
    // because scrolling would move the others away from where that image shows them.
    QList<QWidget *> later;
    for (QWidget *widget : qAsConst(pending)) {
        if (fullySeen(widget))
            checkColours(widget);
        else
            later << widget;
    }
    for (QWidget *widget : qAsConst(later)) {
        QScrollArea *area = scrollAreaAround(widget, root);
        if (!area)
            continue;
        area->ensureWidgetVisible(widget, 0, 0);
        // Lets the events raised by scrolling be handled before the page is grabbed again; the
        // older image would show other content at the widget's new place.
        QApplication::processEvents();
        drawn = root->grab().toImage();
        // A widget larger than its viewport is still not in full view after scrolling, and its
        // colours are then left unchecked.
        if (fullySeen(widget))
            checkColours(widget);
    }
    return found;
}

} // namespace PageReadability
