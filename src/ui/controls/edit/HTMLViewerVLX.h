#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QTextBrowser>

// The HTML view of the windows that show HTML text held in memory (release
// notes, update descriptions, web notices). LoadTemporaryPageVLX writes the
// text to a new file in the program's private temporary folder and shows it;
// the view deletes its files when it goes away. It runs no scripts, loads no
// remote resources, and opens only http and https links, in the browser.
class HTMLViewerVLX : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HTMLViewerVLX(QWidget* parent = nullptr);
    ~HTMLViewerVLX() override;

    void LoadTemporaryPageVLX(const QString& html);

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

    QStringList xLoadTempPages;
};
