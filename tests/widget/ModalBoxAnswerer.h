#pragma once

// Answers message boxes from inside their own modal loops, as a person would: a box shown with
// exec() blocks the test's code, so the answer has to come from a timer in that loop.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kestrova::tests {

class ModalBoxAnswerer
{
public:
    enum class Boxes {
        First, ///< only the first box that comes up
        Each, ///< every new box
    };

    /// Starts watching at once; `answer` gets each box to be answered and should end it, or
    /// arrange for it to end, so that a failed check never leaves a box open.
    ModalBoxAnswerer(Boxes which, std::function<void(QMessageBox *)> answer)
        : m_which(which)
        , m_answer(std::move(answer))
    {
        QObject::connect(&m_driver, &QTimer::timeout, [this] { look(); });
        m_driver.start(10);
    }

    void stop() { m_driver.stop(); }
    /// How many boxes were handed to the answer.
    int answered() const { return m_answered; }

private:
    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_last || (m_which == Boxes::First && m_answered > 0))
            return;
        m_last = box;
        ++m_answered;
        m_answer(box);
    }

    Boxes m_which;
    std::function<void(QMessageBox *)> m_answer;
    QTimer m_driver;
    QPointer<QMessageBox> m_last;
    int m_answered = 0;
};

/// Answers `box` by the keyboard or a click as `action` says: "no" clicks No where there is one,
/// "escape" presses Escape, anything else presses Return. Whatever that does, the box ends within
/// half a second, so that a test cannot hang on it.
inline void answerBox(QMessageBox *box, QStringView action)
{
    if (action == u"no" && box->button(QMessageBox::No))
        box->button(QMessageBox::No)->click();
    else if (action == u"escape")
        QTest::keyClick(box, Qt::Key_Escape);
    else
        QTest::keyClick(box, Qt::Key_Return);
    QTimer::singleShot(500, box, [box] { box->done(QMessageBox::Cancel); });
}

} // namespace kestrova::tests
