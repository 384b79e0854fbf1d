#pragma once

#include <QObject>
#include <QTimer>

namespace skin {

// A caret stops blinking once the user has given no input for a while, and stays shown;
// the next key, click or wheel turn, or the program's window becoming active again,
// starts the blink again. A box left focused all day then costs nothing, where every
// blink would wake the program twice a second.
class CaretRest : public QObject {
public:
    explicit CaretRest(int restAfterMs, QObject* parent = nullptr);
    ~CaretRest() override;  // the user's blink comes back

    bool resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rest();
    void wake();

    QTimer timer_;
    bool resting_ = false;
    int flashTime_ = -1;  // to restore: -1 follows the desktop's
};

// Rests every caret of the program after 10 s without input, as desktops do; once for
// the program, however often it is called.
void restCaretsWhenIdle();

}  // namespace skin
