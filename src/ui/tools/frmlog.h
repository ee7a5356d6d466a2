#pragma once

#include "common/seam.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmLog;
}

// "Bitacora": shows a list of lines read-only and saves them to a .log file.
class TfrmLog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLog(QWidget* AOwner = nullptr);
    ~TfrmLog() override;

    // A new list with the lines shown.
    QStringList Log() const;
    // Shows a copy of the given lines; the caller keeps its list.
    void SetLog(const QStringList& ALog);

    // The save dialog: one .log file type, default extension, no overwrite question.
    const TDialogoArchivo& fsvLog() const { return FfsvLog; }

public Q_SLOTS:
    // Asks for a file and writes the lines there, replacing a file that exists.
    void btnGuardarClick();

private:
    std::unique_ptr<Ui::TfrmLog> ui;
    TDialogoArchivo FfsvLog;
};
