#pragma once

#include "skin/WebView.h"

#include <QStringList>

// A web view for window tests: it records every operation it is given ("Navigate(abc)",
// "GoBack", ...) and answers as a fresh view would; a test raises any event by emitting
// the WebView signal on it.
class ScriptedWebView : public WebView {
    Q_OBJECT

public:
    using WebView::WebView;

    bool Navigate(const QString& address) override;
    bool GoHome() override;
    bool GoBack() override;
    bool GoForward() override;
    bool Refresh() override;
    bool Stop() override;
    QString LocationURL() const override { return location; }
    bool ExecWB(int command, int option = 0) override;

    QStringList calls;
    std::function<void()> onCall;  // run at every operation, after it is recorded
    QString location;
    QStringList refused;  // addresses Navigate refuses (the call is still recorded)
    bool canGoBack = false;
    bool canGoForward = false;

    // A factory that hands out ScriptedWebViews and remembers the last one made.
    static WebViewFactory factory(ScriptedWebView** last = nullptr);
};
