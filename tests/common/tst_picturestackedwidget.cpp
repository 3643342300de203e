// The main window's page stack on its framed picture: it looks as the style
// sheet's border image drew it, at any size, and a page that repaints costs
// neither the picture's scaling nor a repaint of the parents above it.
#include "EventCounter.h"
#include "widget/PictureStackedWidget.h"

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

constexpr int BorderWidth = 7;
// The frame beneath the stack, as the main window's central area.
const char ParentStyle[] = "QFrame#area{background-color: rgb(185, 212, 223);}";
const char BorderImageStyle[] = "QStackedWidget{border-image: url(%1); border-width: 7px;}";

// A parent frame with a stack of one page in it.
struct Area
{
    std::unique_ptr<QFrame> frame{new QFrame};
    QStackedWidget *stack = nullptr;
    QWidget *page = new QWidget;

    explicit Area(QStackedWidget *madeStack, const QSize &size)
        : stack(madeStack)
    {
        frame->setObjectName(QStringLiteral("area"));
        frame->setStyleSheet(QString::fromLatin1(ParentStyle));
        auto *layout = new QVBoxLayout(frame.get());
        layout->setContentsMargins(3, 4, 5, 6);
        layout->addWidget(stack);
        stack->addWidget(page);
        frame->resize(size);
        frame->ensurePolished();
        layout->activate();
    }
};

} // namespace

class PictureStackedWidgetTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_picturePath;

private slots:
    void initTestCase();
    void looksAsTheBorderImageStyle_data();
    void looksAsTheBorderImageStyle();
    void pageRepaintLeavesTheParentUnpainted_data();
    void pageRepaintLeavesTheParentUnpainted();
};

void PictureStackedWidgetTest::initTestCase()
{
    // A rounded panel with transparent corners and a gradient, so that a
    // wrong stretch, border or background beneath shows in the pixels.
    QImage picture(120, 70, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 120, 70);
    gradient.setColorAt(0, QColor(20, 60, 200));
    gradient.setColorAt(1, QColor(230, 120, 40));
    painter.setBrush(gradient);
    painter.setPen(QPen(QColor(250, 250, 250, 160), 3));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 117, 67), 6, 6);
    painter.end();
    QVERIFY(m_folder.isValid());
    m_picturePath = m_folder.filePath(QStringLiteral("panel.png"));
    QVERIFY(picture.save(m_picturePath));
}

void PictureStackedWidgetTest::looksAsTheBorderImageStyle_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("picture's own size") << QSize(120 + 3 + 5, 70 + 4 + 6);
    QTest::newRow("stretched") << QSize(1276, 681);
    QTest::newRow("shrunk") << QSize(60, 40);
}

void PictureStackedWidgetTest::looksAsTheBorderImageStyle()
{
    QFETCH(QSize, size);
    auto *styled = new QStackedWidget;
    styled->setStyleSheet(QString::fromLatin1(BorderImageStyle).arg(m_picturePath));
    Area before(styled, size);
    auto *cached = new PictureStackedWidget;
    cached->setPicture(m_picturePath);
    cached->setBorderWidth(BorderWidth);
    Area after(cached, size);

    QCOMPARE(after.page->geometry(), before.page->geometry());
    const QImage expected = before.frame->grab().toImage();
    QCOMPARE(after.frame->grab().toImage(), expected);
    // Drawn again from its copy, and again after a new size.
    QCOMPARE(after.frame->grab().toImage(), expected);
    before.frame->resize(size + QSize(31, 17));
    after.frame->resize(size + QSize(31, 17));
    QCOMPARE(after.frame->grab().toImage(), before.frame->grab().toImage());
}

void PictureStackedWidgetTest::pageRepaintLeavesTheParentUnpainted_data()
{
    QTest::addColumn<QString>("stackStyle");
    QTest::newRow("no style of its own") << QString();
    // A rule that matches the stack, as the program's style sheets have:
    // polishing with it takes the opaque painting away unless the stack
    // claims it again.
    QTest::newRow("a style sheet rule for the stack") << QStringLiteral("QStackedWidget{border: 0px;}");
}

void PictureStackedWidgetTest::pageRepaintLeavesTheParentUnpainted()
{
    QFETCH(QString, stackStyle);
    auto *stack = new PictureStackedWidget;
    stack->setPicture(m_picturePath);
    stack->setBorderWidth(BorderWidth);
    stack->setStyleSheet(stackStyle);
    Area area(stack, QSize(640, 400));
    area.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(area.frame.get()));
    const EventCounter parentPaints(QEvent::Paint, area.frame.get());
    const EventCounter pagePaints(QEvent::Paint, area.page);

    for (int frame = 0; frame < 3; ++frame) {
        const long paintsBefore = pagePaints.count();
        area.page->update();
        QTRY_VERIFY(pagePaints.count() > paintsBefore);
    }
    QCOMPARE(parentPaints.count(), 0L);
    // What the user sees is still the picture over the parent's background.
    QCOMPARE(area.frame->grab().toImage().pixelColor(1, 1), QColor(185, 212, 223));
}

QTEST_MAIN(PictureStackedWidgetTest)
#include "tst_picturestackedwidget.moc"
