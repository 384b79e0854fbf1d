#pragma once

#include <QListWidget>
#include <QPointer>
#include <functional>

namespace skin {

class SkinTextBox;

// The list under an address box that offers what the user typed before. It opens as the
// user edits the box's text and there is something to offer, never when the window sets
// the text; the keys stay in the box: Down and Up move through the list, Enter takes the
// highlighted address (the box's own Enter then goes there), Esc closes it. A click takes
// an address too. It is drawn in the field's green, in the box's face.
class AddressSuggestions : public QListWidget {
    Q_OBJECT

public:
    static constexpr int kMostShown = 8;

    // `offer` gives the addresses for a text; `taken` runs when a click takes one.
    AddressSuggestions(SkinTextBox* box, std::function<QStringList(const QString&)> offer,
                       std::function<void(const QString&)> taken);

    void close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Offers for the box's text after an edit.
    void offerFor(const QString& typed);
    void placeUnderBox();
    void highlight(int row);
    QPointer<SkinTextBox> box_;
    std::function<QStringList(const QString&)> offer_;
    std::function<void(const QString&)> taken_;
    int closings_ = 0;
};

}  // namespace skin
