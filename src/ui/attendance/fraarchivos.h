#pragma once

#include <QWidget>
#include <memory>

class QMenu;

namespace Ui {
class TfraArchivos;
}

// The file panel of the attendance view: the files of the records folder sorted by name, a
// search box that marks the matching file without loading it, and the context menu that
// copies a file, copies it to a folder, deletes it or opens the folder. What is done with a
// chosen file is the owner's: the panel only says which one.
class TfraArchivos : public QWidget {
    Q_OBJECT
public:
    explicit TfraArchivos(QWidget* AOwner = nullptr);
    ~TfraArchivos() override;

    // The folder listed, ending with a path separator; setting it lists it.
    const QString& Carpeta() const { return FCarpeta; }
    void SetCarpeta(const QString& ACarpeta);
    // Reads the folder again: the ordinary files in it, whatever their extension.
    void Actualizar();
    // The full path of the selected file; empty when none is selected.
    QString ArchivoSeleccionado() const;

Q_SIGNALS:
    // The operator chose a file of the list (mouse, arrow keys or Enter): its full path.
    void ArchivoElegido(const QString& ARuta);

public Q_SLOTS:
    void edBuscarChange();
    void mnCopiarClick();
    void mnCopiarAClick();
    void mnEliminarClick();
    void mnAbrirCarpetaClick();

private:
    void ConfigurarMenu();
    void flbArchivosChange(int AFila);
    void ElegirEncontrado();

    std::unique_ptr<Ui::TfraArchivos> ui;
    QMenu* FpopArchivos = nullptr;
    QString FCarpeta;
    // The entry the search box marked: current and selected, but not chosen yet, so the
    // list has no change of row to report when the operator clicks it or presses Enter.
    int FEncontrada = -1;
};
