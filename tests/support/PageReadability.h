#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QPoint;
class QWidget;

// Reads a shown page as a user reads it and names what fails: for every
// visible label, button, check box, line edit, combo box and table header,
// its text must fit the box it is drawn in (or be elided with the whole text
// in its tool tip), stand out from what is drawn behind it, lie where its
// parents show it or where a scroll area can bring it, and name only images
// the resources hold. Each offence reads "window / page / object: what".
namespace PageReadability {

// Text against background, as for a text a user must read.
constexpr double LeastContrast = 3.0;

// Whether a shown child of the widget lies over the point (widget
// coordinates): a text there is hidden from the user.
bool coveredByChild(const QWidget *widget, const QPoint &point);

double luminance(const QColor &colour);
double contrast(const QColor &a, const QColor &b);

// The offences of the shown widgets under `root` (the root itself included).
// `window` and `page` name the place in the offences.
QStringList offences(QWidget *root, const QString &window, const QString &page);

// The images named by url(...) in a style sheet that the resources lack.
QStringList missingImages(const QString &styleSheet);

} // namespace PageReadability
