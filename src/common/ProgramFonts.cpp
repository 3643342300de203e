#include "ProgramFonts.h"

#include <QByteArray>
#include <QDebug>
#include <QVector>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

namespace ProgramFonts {
namespace {

bool g_installed = false;
bool g_complete = false;
QStringList g_missing;

// The program's rules form one fontconfig document, read from memory.
constexpr const char *ConfigHead = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
constexpr const char *ConfigTail = "</fontconfig>\n";

// A request that asks first for one of the names gets the program's font in
// front of every other family the machine's rules added. Only the first family
// counts: the machine's rules list "Arial" among the fallbacks of every other
// request, which must keep falling back to the generic families.
QString bindingRules()
{
    QString rules;
    for (const Font &font : fonts()) {
        for (const QString &name : font.requestedNames) {
            rules += QStringLiteral("<match target=\"pattern\"><test qual=\"first\" name=\"family\"><string>%1</string></test>"
                                    "<edit name=\"family\" mode=\"prepend_first\" binding=\"strong\">"
                                    "<string>%2</string></edit></match>\n")
                         .arg(name.toHtmlEscaped(), QString::fromUtf8(font.family).toHtmlEscaped());
        }
    }
    return rules;
}

// Only the program's fonts are visible: any other name falls back among them.
QString fontFilter()
{
    QString filter = QStringLiteral("<selectfont>\n");
    for (const Font &font : fonts()) {
        filter += QStringLiteral("<acceptfont><pattern><patelt name=\"family\"><string>%1</string></patelt>"
                                 "</pattern></acceptfont>\n")
                      .arg(QString::fromUtf8(font.family).toHtmlEscaped());
    }
    // An empty pattern matches every font; the accepted ones above win over it.
    filter += QStringLiteral("<rejectfont><pattern></pattern></rejectfont>\n</selectfont>\n");
    return filter;
}

bool hasFamily(FcConfig *config, const char *family)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *found = FcFontList(config, pattern, objects);
    const bool present = found && found->nfont > 0;
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return present;
}

// The machine's configuration (FONTCONFIG_FILE when set) with the program's
// rules appended, so that they have the last word.
FcConfig *buildConfig(bool onlyProgramFonts)
{
    FcConfig *config = FcInitLoadConfig();
    if (!config)
        return nullptr;
    QString rules = QString::fromLatin1(ConfigHead) + bindingRules();
    if (onlyProgramFonts)
        rules += fontFilter();
    rules += QString::fromLatin1(ConfigTail);
    const QByteArray xml = rules.toUtf8();
    // fontconfig would otherwise reload the machine's configuration, without
    // these rules, when font folders change while the program runs.
    FcConfigSetRescanInterval(config, 0);
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(xml.constData()), FcTrue)
        || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

} // namespace

const QVector<Font> &fonts()
{
    static const QVector<Font> set = {
        {"Liberation Sans", "fonts-liberation2",
         {QStringLiteral("Arial"), QStringLiteral("Arial Regular"), QStringLiteral("Arial bold"),
          QStringLiteral("Helvetica")}},
        {"WenQuanYi Micro Hei", "fonts-wqy-microhei",
         {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")}},
        {"DejaVu Sans", "fonts-dejavu-core", {QStringLiteral("sans-serif")}},
        // The reports' serif text: Times New Roman's metric twin.
        {"Liberation Serif", "fonts-liberation2", {QStringLiteral("Times New Roman")}},
        {"DejaVu Serif", "fonts-dejavu-core", {QStringLiteral("serif")}},
        {"DejaVu Sans Mono", "fonts-dejavu-core", {QStringLiteral("monospace")}},
    };
    return set;
}

bool install()
{
    if (g_installed)
        return g_complete;
    g_installed = true;
    FcConfig *config = buildConfig(true);
    if (!config) {
        qWarning("Fonts: fontconfig did not take the program's font rules; text is drawn with the system's fonts");
        return false;
    }
    for (const Font &font : fonts()) {
        if (!hasFamily(config, font.family))
            g_missing << QString::fromUtf8(font.family);
    }
    if (!g_missing.isEmpty()) {
        FcConfigDestroy(config);
        config = buildConfig(false);
        if (!config)
            return false;
    }
    FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    g_complete = g_missing.isEmpty();
    return g_complete;
}

QStringList missingFamilies()
{
    return g_missing;
}

void reportMissing()
{
    for (const Font &font : fonts()) {
        const QString family = QString::fromUtf8(font.family);
        if (!g_missing.contains(family))
            continue;
        qWarning().noquote() << QStringLiteral("Fonts: \"%1\" is missing (install the Debian package %2); "
                                               "text asked for as %3 is drawn with another font, so the "
                                               "pages' text widths differ from their design")
                                    .arg(family, QString::fromLatin1(font.package),
                                         font.requestedNames.join(QStringLiteral(", ")));
    }
}

} // namespace ProgramFonts
