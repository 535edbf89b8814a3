#pragma once

#include "notes/NoteWindow.h"

#include <QStringList>

/** A note window without a screen: keeps what it is given, logs the set-up calls in order, and lets a test
 *  act as the user (move, discard...). */
class FakeNoteWindow final : public NoteWindow {
public:
    QStringList calls;
    int index = -1;
    QString xml;
    int left = 0, top = 0, width = 0, height = 0;
    QString backColorText;
    bool onTop = false, onBottom = false;
    QFont headerFont, bodyFont;
    qint32 headerColor = 0, bodyColor = 0;
    QString headerText, bodyText;
    bool visible = false, changed = false, discarded = false, own = false;

    void SetNoteIndex(int i) override
    {
        log(u"SetNoteIndex");
        index = i;
    }
    void SetNoteXml(const QString& x) override
    {
        log(u"SetNoteXml");
        xml = x;
    }
    void SetPosition(int l, int t, int w, int h) override
    {
        log(u"SetPosition");
        left = l, top = t, width = w, height = h;
    }
    void SetBackColor(const QString& c) override
    {
        log(u"SetBackColor");
        backColorText = c;
    }
    void SetOnBottom(bool b) override
    {
        log(u"SetOnBottom");
        onBottom = b;
    }
    void SetHeaderFont(const QFont& f) override
    {
        log(u"SetHeaderFont");
        headerFont = f;
    }
    void SetHeaderColor(qint32 c) override
    {
        log(u"SetHeaderColor");
        headerColor = c;
    }
    void SetBodyFont(const QFont& f) override
    {
        log(u"SetBodyFont");
        bodyFont = f;
    }
    void SetBodyColor(qint32 c) override
    {
        log(u"SetBodyColor");
        bodyColor = c;
    }
    void SetHeaderText(const QString& t) override
    {
        log(u"SetHeaderText");
        headerText = t;
    }
    void SetBodyText(const QString& t) override
    {
        log(u"SetBodyText");
        bodyText = t;
    }
    void SetOwn(bool o) override
    {
        log(u"SetOwn");
        own = o;
    }
    void SetShown(bool shown) override
    {
        log(u"SetShown");
        visible = shown;
    }
    void FinishSetup(bool) override { log(u"FinishSetup"); }
    void SetOnTop(bool b) override
    {
        log(u"SetOnTop");
        onTop = b;
    }

    void SetVisible(bool v) override { visible = v; }
    bool Visible() const override { return visible; }
    bool Changed() const override { return changed; }
    void SetChanged(bool c) override { changed = c; }
    bool Discarded() const override { return discarded; }
    bool isOwn() const override { return own; }
    QString BodyText() const override { return bodyText; }

    bool isOnTop() const override { return onTop; }
    bool isOnBottom() const override { return onBottom; }
    int fTop() const override { return top; }
    int fLeft() const override { return left; }
    int fWidth() const override { return width; }
    int fHeight() const override { return height; }
    qint32 NoteBackColor() const override { return backColorText.toInt(); }
    QFont FontHdr() const override { return headerFont; }
    qint32 HdrForeColor() const override { return headerColor; }
    QFont FontDescr() const override { return bodyFont; }
    qint32 NoteForeColor() const override { return bodyColor; }

    /** The user drags the note to a new place. */
    void userMoves(int l, int t)
    {
        left = l, top = t;
        changed = true;
    }
    /** The user writes the body anew (only an own note's body takes it). */
    void userTypes(const QString& text)
    {
        if (!own)
            return;
        bodyText = text;
        changed = true;
    }
    /** The user discards the note: it leaves the screen at once. */
    void userDiscards()
    {
        discarded = true;
        visible = false;
    }

private:
    void log(const char16_t* call) { calls.append(QString::fromUtf16(call)); }
};
