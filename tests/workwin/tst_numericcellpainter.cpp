// A numeric cell's picture, stretched once per size and kept, lands on the
// screen exactly as stretching it for the cell each time did: the program's
// cell pictures and one with see-through corners, at several cell sizes, over
// a patterned background, with and without smooth stretching.
#include "NumericCellPainter.h"

#include <QPainter>
#include <QResource>
#include <QTest>
#include <qdrawutil.h>

class NumericCellPainterTest : public QObject
{
    Q_OBJECT

private:
    static QImage background()
    {
        QImage image(QSize(420, 140), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, (3 * y) % 256, (x * y) % 256));
        }
        return image;
    }

    static QPixmap cornersPicture()
    {
        QImage image(QSize(40, 30), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool corner = (x < 4 || x > 35) && (y < 4 || y > 25);
                image.setPixel(x, y, qRgba(6 * x, 8 * y, 200, corner ? 0 : 128 + 3 * x));
            }
        }
        return QPixmap::fromImage(image);
    }

private slots:
    // The program's pictures lie in its resource file beside the programs.
    void initTestCase()
    {
        QVERIFY(QResource::registerResource(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
    }

    void keptPictureDrawsAsStretchingDid_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QRect>("cell");
        QTest::addColumn<bool>("smooth");
        const QString pictures[] = {QStringLiteral(":/numeric/itemNormal.png"), QStringLiteral(":/numeric/itemValue.png"),
                                    QStringLiteral("corners")};
        const QRect cells[] = {QRect(3, 5, 150, 31), QRect(10, 40, 397, 77), QRect(0, 0, 12, 11)};
        for (const QString &picture : pictures) {
            for (const QRect &cell : cells) {
                for (bool smooth : {false, true}) {
                    QTest::addRow("%s %dx%d%s", qPrintable(picture), cell.width(), cell.height(),
                                  smooth ? " smooth" : "")
                        << picture << cell << smooth;
                }
            }
        }
    }

    void keptPictureDrawsAsStretchingDid()
    {
        QFETCH(QString, picture);
        QFETCH(QRect, cell);
        QFETCH(bool, smooth);
        const QPixmap pixmap = picture == QLatin1String("corners") ? cornersPicture() : QPixmap(picture);
        QVERIFY(!pixmap.isNull());

        QImage expected = background();
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            const QMargins border(NumericCellPainter::PictureBorder, NumericCellPainter::PictureBorder,
                                  NumericCellPainter::PictureBorder, NumericCellPainter::PictureBorder);
            qDrawBorderPixmap(&painter, cell, border, pixmap);
        }
        QImage drawn = background();
        // Twice: the second cell of the size takes the kept picture.
        for (int paint = 0; paint < 2; ++paint) {
            drawn = background();
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            NumericCellPainter::paintCell(&painter, cell, pixmap, QFont(), NumericCellPainter::blackTextPen(),
                                          Qt::AlignCenter, QString());
        }
        QCOMPARE(drawn, expected);
    }
};

QTEST_MAIN(NumericCellPainterTest)
#include "tst_numericcellpainter.moc"
