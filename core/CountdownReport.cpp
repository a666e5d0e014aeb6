/*
 * Builds what the window would show of one profile at one moment and renders it three ways: one
 * line of text, a full JSON object, or a status-bar JSON object. MakeCountdownReport reads the
 * target and remaining time once, and both JSON writers take their "text" from ReportText, so it
 * matches the plain output.
 */
#include "core/CountdownReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kestrova {

namespace {

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

QString OneLine(QString text)
{
    // The reference changes the copy taken by value in place, so the caller's string is left as it
    // was.
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == u'\v' || c == u'\f' || c == u'\x85')
            c = u' ';
    }
    return text;
}

CountdownReport MakeCountdownReport(const ActiveSettingsRecord &settings, Instant now)
{
    // The remaining seconds, the texts and alarmDue all come from the same `now`, so they cannot
    // disagree.
    const Instant target = ActiveTargetInstant(settings);
    const RemainingTime remaining = ComputeRemainingTime(now, target);
    return CountdownReport {
        settings.TitlebarText,
        settings.TitleText,
        FormatDateText(settings.TargetDate),
        SecondsBetween(now, target),
        FormatTimerTexts(remaining),
        SelectTrayTextIndex(remaining),
        settings.AlarmText,
        IsTargetReached(now, target),
    };
}

QString ReportText(const CountdownReport &report, int form)
{
    // A due alarm overrides any form asked for. Form 2 gives index 1, while form 0 or an
    // out-of-range form such as 7 falls back to the tray's index.
    const int index = report.alarmDue      ? AlarmTextIndex
        : form >= 1 && form <= LargestForm ? form - 1
                                           : report.trayTextIndex;
    return OneLine(SelectTrayText(index, report.texts, report.alarmText));
}

QByteArray ReportJson(const CountdownReport &report, int form)
{
    QJsonArray texts;
    for (const QString &text : report.texts)
        texts.append(text);
    return compact(QJsonObject {
        {QStringLiteral("text"), ReportText(report, form)},
        {QStringLiteral("caption"), report.caption},
        {QStringLiteral("title"), report.title},
        {QStringLiteral("target"), report.target},
        {QStringLiteral("remaining_seconds"), report.remainingSeconds},
        {QStringLiteral("texts"), texts},
        {QStringLiteral("alarm_text"), report.alarmText},
        {QStringLiteral("alarm_due"), report.alarmDue},
    });
}

QByteArray StatusBarJson(const CountdownReport &report, int form)
{
    // The tooltip says what the short text counts down to.
    const QString tooltip = report.caption + u'\n' + report.title + u'\n' + report.target;
    return compact(QJsonObject {
        {QStringLiteral("text"), ReportText(report, form)},
        {QStringLiteral("tooltip"), tooltip},
        {QStringLiteral("class"),
            report.alarmDue ? QStringLiteral("alarm") : QStringLiteral("counting")},
    });
}

} // namespace kestrova
