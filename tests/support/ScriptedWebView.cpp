/*
 * Each operation appends its name and any arguments to calls before answering, so a test can read
 * back the exact order of requests. Navigate is the only one that changes state, and ExecWB is the
 * only one that runs onCall.
 */
#include "ScriptedWebView.h"

bool ScriptedWebView::Navigate(const QString& address) {
    calls << QStringLiteral("Navigate(%1)").arg(address);
    // A refused address leaves location unchanged, so LocationURL still gives the page shown
    // before.
    if (refused.contains(address)) return false;
    location = address;
    return true;
}

bool ScriptedWebView::GoHome() {
    calls << QStringLiteral("GoHome");
    return true;
}

bool ScriptedWebView::GoBack() {
    calls << QStringLiteral("GoBack");
    return canGoBack;
}

bool ScriptedWebView::GoForward() {
    calls << QStringLiteral("GoForward");
    return canGoForward;
}

bool ScriptedWebView::Refresh() {
    calls << QStringLiteral("Refresh");
    return true;
}

bool ScriptedWebView::Stop() {
    calls << QStringLiteral("Stop");
    return true;
}

bool ScriptedWebView::ExecWB(int command, int option) {
    calls << QStringLiteral("ExecWB(%1,%2)").arg(command).arg(option);
    if (onCall) onCall();
    return true;
}

// The view is created with the parent the caller passes, so that parent owns it.
WebViewFactory ScriptedWebView::factory(ScriptedWebView** last) {
    return [last](QWidget* parent) -> WebView* {
        auto* view = new ScriptedWebView(parent);
        if (last) *last = view;
        return view;
    };
}
