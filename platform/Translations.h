#pragma once

#include <QString>
#include <QStringList>

namespace kestrova {

/// The languages the user reads, most wanted first, as QLocale::uiLanguages() names them
/// ("de-DE", "pt-BR"). Empty under the C or POSIX locale, where gettext programs ignore
/// LANGUAGE too and every text stays the written English.
QStringList UserLanguages();

/// Installs the program's and Qt's own translations for the first of `languages` that the
/// program is translated into, and replaces any installed before. English, met first, stops the
/// search: it is the written text and needs no translation. An application object must exist.
/// Returns the language whose translation was installed ("de", "pt_BR"); empty when none was.
/// `qtTexts`: Qt's own translation as well (the standard buttons of message boxes); the command
/// line leaves it out, as its help is written in English alongside Qt's part of it.
QString InstallTranslations(const QStringList &languages, bool qtTexts = true);

/// Takes the translations InstallTranslations installed away again.
void RemoveTranslations();

/// The languages the program ships translations for ("de", "pt_BR", ...).
QStringList ShippedLanguages();

} // namespace kestrova
