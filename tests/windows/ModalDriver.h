#pragma once
// Driving modal windows from inside their modal loops, as a user would.

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace Mendrova {

namespace ModalDriving {

// One answer: runs on a window and says whether the window was of its kind.
using TStep = std::function<bool(QWidget&)>;

template <typename T>
TStep StepOn(std::function<void(T&)> answer)
{
    return [answer](QWidget& window) {
        T* expected = dynamic_cast<T*>(&window);
        if (expected)
            answer(*expected);
        return expected != nullptr;
    };
}

// Answers a modal window once it is exposed. A window that is not exposed, is not of the
// step's kind or is left open by the answer fails the test and is closed, so that its modal
// loop always ends. True if the step answered it.
inline bool Answer(QWidget& modal, const TStep& step)
{
    const QPointer<QWidget> window = &modal;
    const std::string title = modal.windowTitle().toStdString();
    bool answered = false;
    if (!QTest::qWaitForWindowExposed(&modal))
        ADD_FAILURE() << "the modal window \"" << title << "\" is not exposed";
    else if (!(answered = step(modal)))
        ADD_FAILURE() << "the modal window \"" << title << "\" is not of the kind expected";
    if (window && window->isVisible()) {
        if (answered)
            ADD_FAILURE() << "the modal window \"" << title << "\" was left open";
        window->close();
    }
    return answered;
}

}  // namespace ModalDriving

// Runs drive on the modal window of type T once its loop runs: the window must be shown by
// then.
template <typename T = QWidget>
void WhenModalShown(std::type_identity_t<std::function<void(T&)>> drive)
{
    QTimer::singleShot(0, [drive] {
        if (QWidget* modal = QApplication::activeModalWidget())
            ModalDriving::Answer(*modal, ModalDriving::StepOn<T>(drive));
        else
            ADD_FAILURE() << "no modal window is shown";
    });
}

// Answers the modal windows of one command in the order given, each once it is exposed, however
// late it comes. A modal window that is not the next one expected fails the test and is closed,
// and so is one still open some seconds after its answer began, so that the command always
// returns.
class TModalScript {
public:
    template <typename T>
    TModalScript& Then(std::type_identity_t<std::function<void(T&)>> answer)
    {
        FSteps.push_back(ModalDriving::StepOn<T>(std::move(answer)));
        return *this;
    }

    // True if every window expected was shown and answered.
    bool Run(const std::function<void()>& command)
    {
        // A timer does not fire again while its own handler runs, so the guard, which must see
        // an answer that hangs, has a timer of its own.
        QTimer poll, guard;
        QObject::connect(&poll, &QTimer::timeout, [this] { Poll(); });
        QObject::connect(&guard, &QTimer::timeout, [this] { Guard(); });
        poll.start(5);
        guard.start(100);
        command();
        poll.stop();
        guard.stop();
        EXPECT_EQ(FNext, FSteps.size()) << "fewer modal windows were shown than expected";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        return FNext == FSteps.size() && FAnswered == FSteps.size();
    }

private:
    static constexpr int TimeoutMs = 10000;

    static bool Among(const std::vector<QPointer<QWidget>>& windows, const QWidget* window)
    {
        for (const QPointer<QWidget>& w : windows)
            if (w == window)
                return true;
        return false;
    }

    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || Among(FAnswering, modal))
            return;
        FAnswering.push_back(modal);
        FSinceAnswer.start();
        if (FNext == FSteps.size()) {
            ADD_FAILURE() << "unexpected modal window \"" << modal->windowTitle().toStdString() << "\"";
            modal->close();
        } else if (ModalDriving::Answer(*modal, FSteps[FNext++])) {
            ++FAnswered;
        }
    }

    void Guard()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !Among(FAnswering, modal) || !FSinceAnswer.hasExpired(TimeoutMs))
            return;
        ADD_FAILURE() << "the modal window \"" << modal->windowTitle().toStdString() << "\" is still open "
                      << TimeoutMs / 1000 << " s after its answer began";
        modal->close();
    }

    std::vector<ModalDriving::TStep> FSteps;
    std::size_t FNext = 0;
    std::size_t FAnswered = 0;
    std::vector<QPointer<QWidget>> FAnswering;
    QElapsedTimer FSinceAnswer;
};

// The two keys besides Space that press a dialog's focused button: Return and the keypad's Enter.
struct TKeyStroke {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};
inline const TKeyStroke ReturnKeys[] = {{Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}};

// A real left click in the middle of a widget.
inline void ClickOn(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// A child of the modal window, by its design name.
template <typename T = QWidget>
T* Component(QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

}  // namespace Mendrova
