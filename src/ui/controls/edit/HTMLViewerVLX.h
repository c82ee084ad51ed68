#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QTextBrowser>

// The HTML view of the windows that show HTML text held in memory (release
// notes, update descriptions, web notices). LoadTemporaryPageVLX writes the
// text to a new file in the program's private temporary folder and shows it;
// the view deletes its files when it goes away. It runs no scripts and opens
// only http and https links, in the browser. A page held in memory may come
// from the maker's server, so it loads nothing but the program's built-in
// pictures; a page of the program's own (LoadOwnPageVLX) loads regular files
// inside its own folder. Every file is read without blocking and up to a cap.
class HTMLViewerVLX : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HTMLViewerVLX(QWidget* parent = nullptr);
    ~HTMLViewerVLX() override;

    void LoadTemporaryPageVLX(const QString& html);

    // Shows one of the program's own pages (its release notes, say) from the
    // file; false, with nothing shown, when the file is no regular file or
    // is too large.
    bool LoadOwnPageVLX(const QString& path);

    // The most bytes that one page or picture is read.
    static constexpr qint64 kMaximumResourceSize = 8 * 1024 * 1024;

    // The files this view has written, oldest first.
    const QStringList& TemporaryPagesVLX() const { return xLoadTempPages; }

    // The program's private folder of temporary pages (mode 0700), made on
    // first use and removed when the program ends; empty when it cannot be
    // made.
    static QString TemporaryFolderVLX();

    // Whether a clicked link is opened in the browser.
    static bool OpensInBrowserVLX(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void LinkClicked(const QUrl& url);
    bool MayRead(const QString& path) const;

    QStringList xLoadTempPages;
    // The canonical folder of the own page shown; empty for a page in memory.
    QString mOwnPageFolder;
};
