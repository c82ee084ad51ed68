#pragma once

#include "ui/windows/ContainerVLX.h"

#include <QtCore/QList>

class QCheckBox;
class QTabWidget;
class TextFieldUndo;
class lblBigInfo;
class lblSmallInfo;

// The advanced settings of the Preferences window's Debug pane: thirteen
// Boolean keys as check boxes on five tabs, and the HTTP proxy's address and
// port. Every change is stored at once; LoadSettings fills the controls.
class ccDebugSettings : public ContainerVLX
{
    Q_OBJECT

public:
    explicit ccDebugSettings(QWidget* parent = nullptr);

    static constexpr int PanelWidth = 481;
    static constexpr int PanelHeight = 441;

    // Fills every control from the store; writes nothing.
    void LoadSettings();

    QTabWidget* tabAdvanced() const { return mTabs; }
    // The check box stored under the key; nullptr for a key it does not show.
    QCheckBox* CheckBoxForKey(const QString& key) const;
    TextFieldUndo* txtProxyAddress() const { return mProxyAddress; }
    TextFieldUndo* txtProxyPort() const { return mProxyPort; }

    bool assigningValues = false;

private:
    struct KeyedBox
    {
        QString key;
        QCheckBox* box;
    };

    QWidget* AddTab(const QString& title);
    QCheckBox* AddCheckBox(QWidget* tab, const QString& key, const QString& caption, int top, int width);
    void AddHelp(QWidget* tab, int index, const QString& text, int left, int top, int width, int height);
    void BuildWebTab(QWidget* tab);
    void CheckBoxAction(const KeyedBox& entry);
    void chkEnableProxy_Action();
    void txtProxyAddress_TextChange();
    void txtProxyPort_TextChange();
    void Event_Open();

    QTabWidget* mTabs = nullptr;
    QList<KeyedBox> mBoxes;
    QList<lblSmallInfo*> mSmallInfo;
    QList<lblBigInfo*> mBigInfo;
    QCheckBox* mEnableProxy = nullptr;
    TextFieldUndo* mProxyAddress = nullptr;
    TextFieldUndo* mProxyPort = nullptr;
};
