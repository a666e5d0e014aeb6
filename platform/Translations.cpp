#include "platform/Translations.h"

#include "core/RemainingTime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace kestrova {

namespace {

// Compiled into the program by the build (translations/CMakeLists.txt).
const QString ProgramTranslations = QStringLiteral(":/i18n");

struct Installed
{
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

Installed &installed()
{
    static Installed translators;
    return translators;
}

/// The file names a language may be shipped under, the most specific first: "pt_BR", "pt".
QStringList candidateNames(const QString &language)
{
    QString name = language;
    name.replace(u'-', u'_');
    // A locale name may carry an encoding or a variant ("de_DE.UTF-8", "ca_ES@valencia").
    name = name.section(u'.', 0, 0).section(u'@', 0, 0);
    QStringList names {name};
    const QString base = name.section(u'_', 0, 0);
    if (base != name)
        names << base;
    return names;
}

bool isEnglish(const QString &language)
{
    const QString base = candidateNames(language).constLast();
    return base == u"en" || base == u"C" || base == u"POSIX";
}

} // namespace

QStringList UserLanguages()
{
    // The locale that decides the language of messages, in the order glibc reads them.
    QByteArray messages = qgetenv("LC_ALL");
    if (messages.isEmpty())
        messages = qgetenv("LC_MESSAGES");
    if (messages.isEmpty())
        messages = qgetenv("LANG");
    const QByteArray name = messages.split('.').constFirst();
    if (name.isEmpty() || name == "C" || name == "POSIX")
        return {};
    return QLocale::system().uiLanguages();
}

QString InstallTranslations(const QStringList &languages, bool qtTexts)
{
    RemoveTranslations();
    for (const QString &language : languages) {
        if (isEnglish(language))
            return {};
        for (const QString &name : candidateNames(language)) {
            // Asked for by its whole name: QTranslator::load would fall back from "de_AT" to "de"
            // by itself, but to "kestrova" as well, and would not say which it took.
            const QString file
                = ProgramTranslations + QStringLiteral("/kestrova_") + name + QStringLiteral(".qm");
            auto program = std::make_unique<QTranslator>();
            if (!QFile::exists(file) || !program->load(file))
                continue;
            QCoreApplication::installTranslator(program.get());
            installed().program = std::move(program);
            // Qt's own texts: the standard buttons of message boxes, a text box's menu.
            // Not every language Qt ships is one of ours, nor the other way round; without
            // Qt's file those texts stay English.
            auto qt = std::make_unique<QTranslator>();
            if (qtTexts
                && qt->load(QStringLiteral("qtbase_") + name,
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                QCoreApplication::installTranslator(qt.get());
                installed().qt = std::move(qt);
            }
            UseTranslatedCountWords(true);
            return name;
        }
    }
    return {};
}

void RemoveTranslations()
{
    UseTranslatedCountWords(false);
    Installed &current = installed();
    if (current.program)
        QCoreApplication::removeTranslator(current.program.get());
    if (current.qt)
        QCoreApplication::removeTranslator(current.qt.get());
    current.program.reset();
    current.qt.reset();
}

QStringList ShippedLanguages()
{
    QStringList languages;
    const QStringList files
        = QDir(ProgramTranslations)
              .entryList({QStringLiteral("kestrova_*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        languages << file.mid(9, file.size() - 9 - 3);
    return languages;
}

} // namespace kestrova
