#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>

// Shows a file given by its path as an icon for its type and its name. Display only:
// it never keeps the keyboard focus, which it hands on through `passFocus`.
class DocumentContainer : public QWidget {
public:
    explicit DocumentContainer(QWidget* parent);

    // False (and nothing shown) when the path names no readable file.
    bool CreateLink(const QString& path);
    QString path() const { return path_; }
    QString shownName() const { return name_; }

    std::function<void()> passFocus;

protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QString path_;
    QString name_;
    QIcon icon_;
};
