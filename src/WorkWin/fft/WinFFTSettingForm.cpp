/*
 * Builds the widget tree of the FFT settings form and fills in its texts. setupUi puts a tab
 * widget into the given form, runs one setup method per tab and then calls retranslateUi, which
 * needs the finished widgets. The Form and Cursor tabs place their controls at fixed pixel
 * positions, while the Item tab uses layouts and repeats one page per FFT window. The helpers at
 * the top style single controls, and those named place also position them. The widgets belong to
 * their Qt parents; the class members only point at them.
 */
#include "WinFFTSettingForm.h"

#include "Buttons.h"
#include "LineEdits.h"
#include "TabWidgets.h"
#include "WidgetLook.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Serves both as the fallback object name of the form and as the translation context, so changing
// it would stop existing translations from being found.
constexpr const char *Context = "WinFFTSetting";
// Pixel sizes shared by the tabs. On the fixed-position tabs a label at x 15 ends at 15 + 123 =
// 138, ten pixels before the first radio column at 148.
constexpr int LabelWidth = 123;
constexpr int LabelHeight = 19;
constexpr int EditWidth = 170;
constexpr int EditHeight = 19;
constexpr int RadioHeight = 24;
constexpr int ItemRadioMinimumWidth = 55;
constexpr int ItemTabMargin = 16;
constexpr int PageMargin = 15;
constexpr int FormWidth = 855;
constexpr int FormHeight = 524;
constexpr const char *NormalLabelImage = ":/integ/normalLabel.png";
constexpr const char *PrimaryLabelImage = ":/integ/primaryLabel.png";
constexpr const char *SecondaryLabelImage = ":/integ/secondaryLabel.png";
constexpr const char *TabPaneStyle = "QTabWidget::pane\n{\n    background-color: transparent;\n    border: none;\n"
                                     "\tborder-image: url(:/fft/contentBG.png);\n}";
// Without a selector Qt applies this to the child widgets of a page as well as to the page itself.
constexpr const char *PageStyle = "background-color: rgb(201, 232, 245); border-radius: 4px;";
constexpr const char *SwitchStyle = "QCheckBox\n{\n\tmin-height:23px;\n\tmin-width:109px;\n}\n";
// One picture for each combination of checked and enabled. The disabled rules carry one more
// state, so they win over the plain ones when a radio is disabled.
constexpr const char *RadioStyle =
    "QRadioButton::indicator:unchecked{image:url(:/integ/radioUnChecked.png);}"
    "QRadioButton::indicator:checked{image:url(:/integ/radioChecked.png);}"
    "QRadioButton::indicator:unchecked:disabled{image:url(:/integ/radioUnChecked_Disable.png);}"
    "QRadioButton::indicator:checked:disabled{image:url(:/integ/radioChecked_Disable.png);}";
// The position in this list is the quantity part of a source id, so reordering it would relabel
// the sources without moving their ids.
const char *const SourceQuantities[] = {"U", "I", "P", "Q"};
constexpr int QuantitiesPerElement = 4;
// Eight elements of four quantities give ids 0 to 31; the two motor sources follow as 32 and 33,
// which fills the SourceCount of 34.
constexpr int ElementCount = 8;

QString name(const char *format, int a)
{
    return QString::fromLatin1(format).arg(a);
}

// Each arg call replaces the lowest marker left, so a goes in before b: "radioBtn_Source%1FFT%2"
// with 12 and 3 becomes "radioBtn_Source12FFT3". The window number must stay last, because the
// settings page takes the window from the final character.
QString name(const char *format, int a, int b)
{
    return QString::fromLatin1(format).arg(a).arg(b);
}

// The fixed size also holds inside a layout, so the captions of a window page stay 123 by 19. The
// text is left empty for the caller or retranslateUi to set.
QLabel *makeLabel(QWidget *parent, const QString &objectName, const char *image = NormalLabelImage)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFixedSize(LabelWidth, LabelHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("QLabel{color:white; font-size:11px; font-family:\"Arial regular\";"
                                        " border-image:url(%1);}")
                             .arg(QString::fromLatin1(image)));
    return label;
}

// Moving is enough because makeLabel has fixed the size. Use it on parents without a layout, since
// a layout would override the position.
QLabel *placeLabel(QWidget *parent, const char *objectName, int x, int y, const char *image = NormalLabelImage)
{
    QLabel *label = makeLabel(parent, QString::fromLatin1(objectName), image);
    label->move(x, y);
    return label;
}

// Sets no text and no size: placeRadio adds a geometry, while the window pages add a minimum size
// and leave the rest to their grid.
QRadioButton *makeRadio(QWidget *parent, const QString &objectName)
{
    auto *radio = new QRadioButton(parent);
    radio->setObjectName(objectName);
    QFont font = WidgetLook::font(WidgetLook::SmallPixelSize, true);
    radio->setFont(font);
    radio->setStyleSheet(QString::fromLatin1(RadioStyle));
    return radio;
}

QRadioButton *placeRadio(QWidget *parent, const QString &objectName, int x, int y, int width,
                         bool boldFamily = false)
{
    QRadioButton *radio = makeRadio(parent, objectName);
    // The font is read back and only its family replaced, so the pixel size chosen in makeRadio is
    // kept.
    if (boldFamily) {
        QFont font = radio->font();
        font.setFamily(QStringLiteral("Arial bold"));
        radio->setFont(font);
    }
    radio->setGeometry(x, y, width, RadioHeight);
    return radio;
}

// The toolkit's edit, for its look (white text on the input picture); the
// form's texts stay left-aligned.
QLineEdit *makeEdit(QWidget *parent, const QString &objectName)
{
    auto *edit = new LineEdit(parent);
    edit->setObjectName(objectName);
    // This is a lower bound for layouts only; placeEdit adds a geometry, and the window pages add
    // a maximum width.
    edit->setMinimumSize(EditWidth, EditHeight);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return edit;
}

QLineEdit *placeEdit(QWidget *parent, const char *objectName, int x, int y)
{
    QLineEdit *edit = makeEdit(parent, QString::fromLatin1(objectName));
    edit->setGeometry(x, y, EditWidth, EditHeight);
    return edit;
}

// Left edge and width are the same for each line, 15 to 15 + 793 = 808, which stays inside the 855
// pixel form.
QFrame *placeLine(QWidget *parent, const char *objectName, int y, int height, const char *image)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(objectName));
    line->setGeometry(15, y, 793, height);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(QString::fromLatin1(image)));
    return line;
}

// No geometry is set beyond the position; the minimum size of 109 by 23 pixels is asked for by
// SwitchStyle.
Switch *placeSwitch(QWidget *parent, const char *objectName, int x, int y)
{
    auto *button = new Switch(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setStyleSheet(QString::fromLatin1(SwitchStyle));
    button->move(x, y);
    return button;
}

// Ui_WinFFTSetting is not a QObject and has no tr of its own, so its methods reach this one. Qt
// returns the source text when it finds no translation, so the English wording is the fallback.
QString tr(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

} // namespace

// Call it once per form. A second call would create another set of widgets and overwrite the
// stored pointers, and Qt refuses a second layout on a widget that already has one.
void Ui_WinFFTSetting::setupUi(QWidget *form)
{
    // A name the caller has already given is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QString::fromLatin1(Context));
    form->setWindowTitle(QStringLiteral("Form"));
    form->resize(FormWidth, FormHeight);
    form->setStyleSheet(QString());
    auto *formLayout = new QHBoxLayout(form);
    formLayout->setSpacing(0);
    formLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget = new TabWidget(form);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setStyleSheet(QString::fromLatin1(TabPaneStyle));
    formLayout->addWidget(tabWidget);

    setupFormTab();
    setupItemTab();
    setupCursorTab();
    // Has to follow the three tab methods: they add their tabs with empty titles, and this call
    // dereferences the pointers they fill.
    retranslateUi(form);
    // Qt makes the first tab added the current one, which would be Form and FFT1. These two calls
    // open Item and the page at index 4 - 1 = 3, FFT4, instead.
    tabWidget->setCurrentWidget(tab_Item);
    itemTabWidget->setCurrentWidget(windows[WindowCount - 1].page);
}

// The tab has no layout, so a longer translation gets no extra room and a new row means choosing
// free coordinates by hand. Sibling radios exclude one another in Qt by default; the separate
// choices here work side by side only once the settings page has put them into button groups.
void Ui_WinFFTSetting::setupFormTab()
{
    // Created without a parent; the addTab call at the end hands it to the tab widget, and the
    // controls are deleted with it.
    tab_Form = new QWidget;
    tab_Form->setObjectName(QStringLiteral("tab_Form"));
    QWidget *tab = tab_Form;
    label_ScreenSplit = placeLabel(tab, "label_ScreenSplit", 15, 15);
    radioBtn_Single = placeRadio(tab, QStringLiteral("radioBtn_Single"), 148, 15, 80, true);
    radioBtn_Dual = placeRadio(tab, QStringLiteral("radioBtn_Dual"), 259, 15, 80, true);
    radioBtn_Quartered = placeRadio(tab, QStringLiteral("radioBtn_Quartered"), 359, 15, 100, true);
    label_Point = placeLabel(tab, "label_Point", 15, 51);
    radioBtn_20k = placeRadio(tab, QStringLiteral("radioBtn_20k"), 148, 51, 80, true);
    radioBtn_200k = placeRadio(tab, QStringLiteral("radioBtn_200k"), 259, 51, 80, true);
    label_SamplingRatio = placeLabel(tab, "label_SamplingRatio", 15, 85);
    radioBtn_1Ratio1 = placeRadio(tab, QStringLiteral("radioBtn_1Ratio1"), 148, 85, 80, true);
    radioBtn_1Ratio10 = placeRadio(tab, QStringLiteral("radioBtn_1Ratio10"), 259, 85, 80, true);
    radioBtn_1Ratio100 = placeRadio(tab, QStringLiteral("radioBtn_1Ratio100"), 359, 85, 80, true);
    radioBtn_1Ratio200 = placeRadio(tab, QStringLiteral("radioBtn_1Ratio200"), 459, 85, 90, true);
    line = placeLine(tab, "line", 116, 6, ":/fft/line.png");
    label_Graticule = placeLabel(tab, "label_Graticule", 15, 134);
    radioBtn_Graticule1 = placeRadio(tab, QStringLiteral("radioBtn_Graticule1"), 148, 134, 80, true);
    radioBtn_Graticule2 = placeRadio(tab, QStringLiteral("radioBtn_Graticule2"), 259, 134, 80, true);
    radioBtn_Graticule3 = placeRadio(tab, QStringLiteral("radioBtn_Graticule3"), 359, 134, 80, true);
    label_ScaleValue = placeLabel(tab, "label_ScaleValue", 15, 168);
    checkBox_Scale = placeSwitch(tab, "checkBox_Scale", 148, 170);
    label_FFTType = placeLabel(tab, "label_FFTType", 15, 202);
    radioBtn_FFTType1 = placeRadio(tab, QStringLiteral("radioBtn_FFTType1"), 148, 202, 80, true);
    radioBtn_FFTType2 = placeRadio(tab, QStringLiteral("radioBtn_FFTType2"), 259, 202, 80, true);
    label_Window = placeLabel(tab, "label_Window", 15, 236);
    // Parallel to radioBtn_Window, one entry per button. The first is wider and ends at 148 + 101
    // = 249, still ten pixels before the next. The loop is bounded by the button array, so a sixth
    // button needs a sixth entry in both lists.
    const int windowX[] = {148, 259, 359, 459, 559};
    const int windowWidth[] = {101, 90, 90, 90, 90};
    for (int i = 0; i < int(radioBtn_Window.size()); ++i)
        radioBtn_Window[i] = placeRadio(tab, name("radioBtn_Window%1", i + 1), windowX[i], 236, windowWidth[i], true);
    line_2 = placeLine(tab, "line_2", 270, 3, ":/iec/Line.png");
    label_Scpoe = placeLabel(tab, "label_Scpoe", 15, 285, PrimaryLabelImage);
    label_StartPos = placeLabel(tab, "label_StartPos", 15, 314, SecondaryLabelImage);
    lineEdit_StartPos = placeEdit(tab, "lineEdit_StartPos", 148, 314);
    label_EndPos = placeLabel(tab, "label_EndPos", 15, 343, SecondaryLabelImage);
    lineEdit_EndPos = placeEdit(tab, "lineEdit_EndPos", 148, 343);
    line_3 = placeLine(tab, "line_3", 377, 3, ":/iec/Line.png");
    label_VerticalScale = placeLabel(tab, "label_VerticalScale", 15, 392);
    radioBtn_VerticalScale1 = placeRadio(tab, QStringLiteral("radioBtn_VerticalScale1"), 148, 392, 80);
    radioBtn_VerticalScale2 = placeRadio(tab, QStringLiteral("radioBtn_VerticalScale2"), 259, 392, 80);

    // These texts are set once and stay as they are when the language changes, so retranslateUi
    // leaves them out.
    radioBtn_20k->setText(QStringLiteral("20k"));
    radioBtn_200k->setText(QStringLiteral("200k"));
    radioBtn_1Ratio1->setText(QStringLiteral("1:1"));
    radioBtn_1Ratio10->setText(QStringLiteral("1:10"));
    radioBtn_1Ratio100->setText(QStringLiteral("1:100"));
    radioBtn_1Ratio200->setText(QStringLiteral("1:200"));
    tabWidget->addTab(tab_Form, QString());
}

void Ui_WinFFTSetting::setupItemTab()
{
    tab_Item = new QWidget;
    tab_Item->setObjectName(QStringLiteral("tab_Item"));
    auto *itemLayout = new QHBoxLayout(tab_Item);
    itemLayout->setSpacing(0);
    itemLayout->setContentsMargins(ItemTabMargin, ItemTabMargin, ItemTabMargin, ItemTabMargin);
    itemTabWidget = new LeftTabWidget(tab_Item);
    itemTabWidget->setObjectName(QStringLiteral("itemTabWidget"));
    itemTabWidget->setTabPosition(QTabWidget::West);
    itemLayout->addWidget(itemTabWidget);
    // setupWindowPage goes first because it creates the page that addTab takes over. Titles count
    // from 1, so index 0 becomes FFT1.
    for (int window = 0; window < WindowCount; ++window) {
        setupWindowPage(window);
        itemTabWidget->addTab(windows[window].page, name("FFT%1", window + 1));
    }
    tabWidget->addTab(tab_Item, QString());
}

// Fills one page's grid: column 0 holds captions, columns 1 to 4 choices and column 5 a filler.
// Row 0 is display, 1 location, 2 to 9 the elements, 10 the motor sources, 11 the label, 12 the
// zoom and 13 the x position. The index counts from 0 and is not checked, so it must be below
// WindowCount.
void Ui_WinFFTSetting::setupWindowPage(int window)
{
    WindowPage &w = windows[window];
    const int n = window + 1;
    w.page = new QWidget;
    w.page->setObjectName(name("tabFFT%1", n));
    w.page->setStyleSheet(QString::fromLatin1(PageStyle));
    auto *pageLayout = new QHBoxLayout(w.page);
    pageLayout->setContentsMargins(PageMargin, PageMargin, 0, 0);
    auto *column = new QVBoxLayout;
    auto *grid = new QGridLayout;
    column->addLayout(grid);
    // Takes up spare height, which keeps the rows together at the top of the page.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    pageLayout->addLayout(column);

    const auto radio = [&w](const QString &objectName) {
        QRadioButton *button = makeRadio(w.page, objectName);
        // A minimum rather than a fixed size, so that a longer translated text can widen its
        // column.
        button->setMinimumSize(ItemRadioMinimumWidth, RadioHeight);
        return button;
    };
    // The expanding filler absorbs spare width and keeps the choices to the left. It sits right
    // after the four choice columns, so a fifth choice would land in its cell.
    const auto rowEnd = [grid](int row) {
        grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 5);
    };

    w.labelDisplay = makeLabel(w.page, name("label_DiaplsyFFT%1", n));
    grid->addWidget(w.labelDisplay, 0, 0);
    // m is the number in the object name and the grid column, one above the array index:
    // radioBtn_Display1FFT3 is display[0] of the third window, its Hide choice.
    for (int m = 1; m <= 2; ++m) {
        w.display[m - 1] = radio(name("radioBtn_Display%1FFT%2", m, n));
        grid->addWidget(w.display[m - 1], 0, m);
    }
    rowEnd(0);

    w.labelLocation = makeLabel(w.page, name("label_LocationFFT%1", n));
    grid->addWidget(w.labelLocation, 1, 0);
    for (int m = 1; m <= GraphCount; ++m) {
        w.graph[m - 1] = radio(name("radioBtn_Graph%1FFT%2", m, n));
        grid->addWidget(w.graph[m - 1], 1, m);
    }
    rowEnd(1);

    w.labelSource = makeLabel(w.page, name("label_SourceFFT%1", n));
    grid->addWidget(w.labelSource, 2, 0);
    for (int element = 0; element < ElementCount; ++element) {
        for (int q = 0; q < QuantitiesPerElement; ++q) {
            // Ids run through one element before the next. Element 2 with q 1 gives 4 * 2 + 1 = 9:
            // the button is named radioBtn_Source10, shows I3 and sits in row 4, column 2.
            const int id = QuantitiesPerElement * element + q;
            QRadioButton *button = radio(name("radioBtn_Source%1FFT%2", id + 1, n));
            button->setText(QString::fromLatin1(SourceQuantities[q]) + QString::number(element + 1));
            w.source[id] = button;
            grid->addWidget(button, 2 + element, 1 + q);
        }
        rowEnd(2 + element);
    }
    // The first row below the elements, 2 + 8 = 10. The later rows count from it and move along if
    // ElementCount changes.
    const int motorRow = 2 + ElementCount;
    // The indices 32 and 33 are written out and do not follow ElementCount. As with the other
    // sources, the object name carries the index plus one.
    w.source[32] = radio(name("radioBtn_Source%1FFT%2", 33, n));
    w.source[32]->setText(QStringLiteral("Torque1"));
    w.source[33] = radio(name("radioBtn_Source%1FFT%2", 34, n));
    w.source[33]->setText(QStringLiteral("Speed1"));
    grid->addWidget(w.source[32], motorRow, 1);
    grid->addWidget(w.source[33], motorRow, 2);
    rowEnd(motorRow);

    w.labelLabel = makeLabel(w.page, name("label_LabelFFT%1", n));
    w.label = makeEdit(w.page, name("lineEdit_LabelFFT%1", n));
    // Together with the minimum from makeEdit this pins the width at 170, although the edit spans
    // three grid columns.
    w.label->setMaximumWidth(EditWidth);
    grid->addWidget(w.labelLabel, motorRow + 1, 0);
    grid->addWidget(w.label, motorRow + 1, 1, 1, 3);
    w.labelZoom = makeLabel(w.page, name("label_FFTZoomFFT%1", n));
    w.zoom = makeEdit(w.page, name("lineEdit_FFTZoomFFT%1", n));
    w.zoom->setMaximumWidth(EditWidth);
    grid->addWidget(w.labelZoom, motorRow + 2, 0);
    grid->addWidget(w.zoom, motorRow + 2, 1, 1, 3);
    w.labelXPosition = makeLabel(w.page, name("label_XPositionFFT%1", n));
    grid->addWidget(w.labelXPosition, motorRow + 3, 0);
    w.xPosition[0] = radio(name("radioBtn_XPosition%1FFT%2", 1, n));
    w.xPosition[1] = radio(name("radioBtn_XPosition%1FFT%2", 2, n));
    // Bottom, index 1, stands to the left of Center, index 0, so the order on screen is the
    // reverse of the ids. Do not derive an id from the column.
    grid->addWidget(w.xPosition[1], motorRow + 3, 1);
    grid->addWidget(w.xPosition[0], motorRow + 3, 2);
    rowEnd(motorRow + 3);
}

void Ui_WinFFTSetting::setupCursorTab()
{
    tab_Cursor = new QWidget;
    tab_Cursor->setObjectName(QStringLiteral("tab_Cursor"));
    QWidget *tab = tab_Cursor;
    label_Cursor = placeLabel(tab, "label_Cursor", 15, 15);
    checkBox_Cursor = placeSwitch(tab, "checkBox_Cursor", 147, 17);
    label_C1Plus = placeLabel(tab, "label_C1Plus", 15, 49);
    label_C1Plus->setText(QStringLiteral("C1+ FFT"));
    // Used by both cursor rows, so their FFT columns line up. The step of 84 leaves 4 pixels
    // between radios 80 wide.
    const int traceX[] = {148, 232, 316, 400};
    for (int i = 0; i < WindowCount; ++i) {
        radioBtn_C1Plus[i] = placeRadio(tab, name("radioBtn_C1Plus%1", i + 1), traceX[i], 49, 80);
        radioBtn_C1Plus[i]->setText(name("FFT%1", i + 1));
    }
    label_C1PlusPosition = placeLabel(tab, "label_C1PlusPosition", 15, 83);
    lineEdit_C1PlusPosition = placeEdit(tab, "lineEdit_C1PlusPosition", 148, 83);
    label_C2Mul = placeLabel(tab, "label_C2Mul", 15, 117);
    label_C2Mul->setText(QStringLiteral("C2x FFT"));
    // These radios share their parent with the C1 row. Without a button group for each row,
    // choosing a window for one cursor would clear the choice of the other.
    for (int i = 0; i < WindowCount; ++i) {
        radioBtn_C2Mul[i] = placeRadio(tab, name("radioBtn_C2Mul%1", i + 1), traceX[i], 117, 80);
        radioBtn_C2Mul[i]->setText(name("FFT%1", i + 1));
    }
    label_C2MulPosition = placeLabel(tab, "label_C2MulPosition", 15, 151);
    lineEdit_C2MulPosition = placeEdit(tab, "lineEdit_C2MulPosition", 148, 151);
    label_Linkage = placeLabel(tab, "label_Linkage", 15, 185);
    checkBox_Linkage = placeSwitch(tab, "checkBox_Linkage", 148, 187);
    tabWidget->addTab(tab_Cursor, QString());
}

// Touches texts only, so it can run again after a language change without altering checked states
// or entered values. Names such as U1, Torque1 or 1:10 keep their wording from setup. The
// parameter is not used.
void Ui_WinFFTSetting::retranslateUi(QWidget *)
{
    // Looking the index up by page keeps the titles right even if the tabs are added in another
    // order.
    tabWidget->setTabText(tabWidget->indexOf(tab_Form), tr("Form"));
    tabWidget->setTabText(tabWidget->indexOf(tab_Item), tr("Item"));
    tabWidget->setTabText(tabWidget->indexOf(tab_Cursor), tr("Cursor"));

    label_ScreenSplit->setText(tr("Screen Split"));
    radioBtn_Single->setText(tr("Single"));
    radioBtn_Dual->setText(tr("Dual"));
    radioBtn_Quartered->setText(tr("Quartered"));
    label_Point->setText(tr("Ponit"));
    label_SamplingRatio->setText(tr("Sampling Ratio"));
    label_Graticule->setText(tr("Graticule"));
    radioBtn_Graticule1->setText(tr("Grid"));
    radioBtn_Graticule2->setText(tr("None"));
    radioBtn_Graticule3->setText(tr("Axis"));
    label_ScaleValue->setText(tr("Scale Value"));
    checkBox_Scale->setText(tr(""));
    label_FFTType->setText(tr("FFT Type"));
    radioBtn_FFTType1->setText(tr("Line"));
    radioBtn_FFTType2->setText(tr("Bar"));
    label_Window->setText(tr("Window"));
    // In button order and also the lookup keys for translation: index 1 is radioBtn_Window2 and
    // shows Hanning. The list needs an entry for each button in radioBtn_Window.
    const char *const windowNames[] = {"Rectangular", "Hanning", "Hamming", "Blackman", "Flat Top"};
    for (int i = 0; i < int(radioBtn_Window.size()); ++i)
        radioBtn_Window[i]->setText(tr(windowNames[i]));
    label_Scpoe->setText(tr("Scope"));
    // The leading spaces indent the caption below Scope. They are part of the lookup key, so a
    // translation is found only if its source text has them too.
    label_StartPos->setText(tr("   Start Pos"));
    label_EndPos->setText(tr("   End Pos"));
    label_VerticalScale->setText(tr("Vertical Scale"));
    radioBtn_VerticalScale1->setText(tr("Linear"));
    radioBtn_VerticalScale2->setText(tr("Log"));

    for (WindowPage &w : windows) {
        w.labelDisplay->setText(tr("Display"));
        w.display[0]->setText(tr("Hide"));
        w.display[1]->setText(tr("Show"));
        w.labelLocation->setText(tr("Location"));
        // Sized by GraphCount, so raising that constant without adding names here would leave null
        // entries for the loop to pass on.
        const char *const graphNames[GraphCount] = {"Graph1", "Graph2", "Graph3", "Graph4"};
        for (int m = 0; m < GraphCount; ++m)
            w.graph[m]->setText(tr(graphNames[m]));
        w.labelSource->setText(tr("Source"));
        w.labelLabel->setText(tr("Label"));
        w.labelZoom->setText(tr("FFT Zoom"));
        w.labelXPosition->setText(tr("X Position"));
        w.xPosition[0]->setText(tr("Center"));
        w.xPosition[1]->setText(tr("Bottom"));
    }

    label_Cursor->setText(tr("Cursor"));
    checkBox_Cursor->setText(tr(""));
    label_C1PlusPosition->setText(tr("C1+ Position"));
    label_C2MulPosition->setText(tr("C2x Position"));
    label_Linkage->setText(tr("Linkage"));
    checkBox_Linkage->setText(tr(""));
}
