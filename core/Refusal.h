#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <variant>

namespace kestrova {

/// Why a value or a command was refused, whichever way it came in: the options dialog, the
/// command-line tool or the running copy's control interface.
enum class Refusal {
    /// The dialog's update interval is no number from 0 to 30.
    BadInterval,
    /// The text names no date.
    InvalidDate,
    /// The date breaks the 68-year rule.
    OutOfRange,
    /// A timer number outside 0 to 9.
    BadTimer,
    /// A repeat rule outside the grammar, or a heads-up outside 0 to 1440 minutes.
    BadRepeat,
    /// The store could not be written; nothing changed.
    SaveFailed,
    /// The running copy's window is not there yet, or no longer.
    NotReady,
    /// The options dialog is open and holds the choice of the active timer.
    DialogOpen,
    /// The running copy answered the call with a failure of its own.
    CallFailed,
    /// No running copy answered: it ended, or never ran.
    NoCopy,
};

/// How each way in says a refusal. Read both ways: from the refusal to what is said, and from
/// a bus error name or a dialog code back to the refusal.
struct RefusalRow
{
    Refusal refusal;
    /// What the user reads, in English; "%1" is the detail the refusal carries. Translated when
    /// said.
    const char *message;
    /// The control interface's error name; empty where the bus never gives this refusal.
    QStringView busName;
    /// kestrova-cli's exit status.
    int exitStatus;
    /// The options dialog's `ValidationResult`; 0 where the dialog never gives this refusal.
    qint16 dialogCode;
};

inline constexpr RefusalRow RefusalTable[] = {
    {Refusal::BadInterval,
        QT_TRANSLATE_NOOP(
            "kestrova::Refusal", "Error with update time, enter a value between 0 and 30."),
        u"", 1, 1},
    {Refusal::InvalidDate,
        QT_TRANSLATE_NOOP(
            "kestrova::Refusal", "Error with custom date, re-enter in the correct format."),
        u"org.kestrova.Kestrova.Error.InvalidDate", 1, 2},
    {Refusal::OutOfRange,
        QT_TRANSLATE_NOOP(
            "kestrova::Refusal", "Error with custom date, maximum 68 years in the future."),
        u"org.kestrova.Kestrova.Error.DateOutOfRange", 1, 3},
    {Refusal::BadTimer,
        QT_TRANSLATE_NOOP("kestrova::Refusal", "There is no timer %1: the timers are 0 to 9."),
        u"org.kestrova.Kestrova.Error.InvalidTimer", 1, 0},
    {Refusal::BadRepeat, QT_TRANSLATE_NOOP("kestrova::Refusal", "Error with repeat: %1"),
        u"org.kestrova.Kestrova.Error.InvalidRepeat", 1, 4},
    {Refusal::SaveFailed, QT_TRANSLATE_NOOP("kestrova::Refusal", "Could not save the settings."),
        u"org.kestrova.Kestrova.Error.SaveFailed", 1, 0},
    {Refusal::NotReady, QT_TRANSLATE_NOOP("kestrova::Refusal", "Kestrova is not ready yet."),
        u"org.kestrova.Kestrova.Error.NotReady", 1, 0},
    {Refusal::DialogOpen,
        QT_TRANSLATE_NOOP("kestrova::Refusal",
            "The options dialog is open: choose the timer there, or close the dialog and try "
            "again."),
        u"org.kestrova.Kestrova.Error.DialogOpen", 1, 0},
    {Refusal::CallFailed,
        QT_TRANSLATE_NOOP("kestrova::Refusal", "The running Kestrova did not take the command: %1"),
        u"", 1, 0},
    {Refusal::NoCopy, QT_TRANSLATE_NOOP("kestrova::Refusal", "No running Kestrova answered."), u"",
        1, 0},
};

/// The table lists the refusals in their order, so that a refusal is its row's index.
constexpr bool RefusalTableInOrder()
{
    int index = 0;
    for (const RefusalRow &row : RefusalTable) {
        if (int(row.refusal) != index++)
            return false;
    }
    return index == int(Refusal::NoCopy) + 1;
}
static_assert(RefusalTableInOrder());

// Defined here, in the header, for the command-line tool's bus module, which links no core.

/// The row of `refusal`.
inline const RefusalRow &RowOf(Refusal refusal)
{
    return RefusalTable[int(refusal)];
}

/// The refusal a bus error name stands for; nullopt for names of no refusal of ours.
inline std::optional<Refusal> RefusalOfBusName(QStringView name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (const RefusalRow &row : RefusalTable) {
        if (row.busName == name)
            return row.refusal;
    }
    return std::nullopt;
}

/// A refusal with the words to say it.
struct Refused
{
    /// Said with the table's message, "%1" replaced by `detail`.
    explicit Refused(Refusal why, const QString &detail = {})
        : refusal(why)
        , message(QCoreApplication::translate("kestrova::Refusal", RowOf(why).message))
    {
        if (message.contains(QLatin1String("%1")))
            message = message.arg(detail);
    }

    Refusal refusal;
    QString message;

    QString busName() const { return RowOf(refusal).busName.toString(); }
    int exitStatus() const { return RowOf(refusal).exitStatus; }
};

/// The title of a box saying that a change was not made, as the options dialog titles it:
/// "Uhoh..." when the store refused it, "Error!" for anything else. Its words are the dialog's.
inline QString NotMadeTitle(Refusal refusal)
{
    return refusal == Refusal::SaveFailed
        ? QCoreApplication::translate("kestrova::frmOptions", "Uhoh...")
        : QCoreApplication::translate("kestrova::frmOptions", "Error!");
}

/// A value, or why there is none.
template<typename T> class Expected
{
public:
    Expected(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    { }
    Expected(Refused error)
        : m_state(std::in_place_index<1>, std::move(error))
    { }

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }
    const T &value() const { return std::get<0>(m_state); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    const Refused &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Refused> m_state;
};

} // namespace kestrova
