#pragma once

#include "common/seam.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QMenu;
class QToolButton;
class QTableView;
class TModeloTabla;
class TfndBuscar;
class TfrmAsistenciaFiltros;

namespace Ui {
class TfraAsistencia;
}

// The main window's client area: the attendance files of the records folder, the loaded file
// in a grid bound live to memAsistencia, and what the operator does with it (search by code,
// copy a code, show the date parts, export a workbook, filter, upload) and with the files
// themselves (copy, copy to a folder, delete, open the folder). It also runs the whole
// obtain-attendance flow for the main menu.
class TfraAsistencia : public QWidget {
    Q_OBJECT
public:
    explicit TfraAsistencia(QWidget* AOwner = nullptr);
    ~TfraAsistencia() override;

    // The name, without folder, of the file loaded last; empty until one is loaded.
    const QString& Archivo() const { return FArchivo; }
    void ObtenerAsistencia(bool ACargarAlTerminar);
    // Loads an attendance file given by full path into memAsistencia; errors reach the caller.
    void CargarArchivo(const QString& AArchivo);

    QLabel* lblFiltroOrden() const;
    QToolButton* sbtFiltro() const;
    QTableView* stgAsistencia() const;
    TfndBuscar* fndBuscar() const;
    // The filter window, once created (the first time the filter button goes down).
    TfrmAsistenciaFiltros* frmAsistenciaFiltros() const;
    const TDialogoArchivo& fopArchivo() const { return FfopArchivo; }
    const TDialogoArchivo& fsvExcel() const { return FfsvExcel; }

public Q_SLOTS:
    void sbtBuscarClick();
    void sbtFiltroClick();
    void sbtVerCompletaClick();
    void sbtExcelClick();
    void sbtSubirClick();
    // The work-time report of the loaded file (the main menu's "Jornadas..." too).
    void sbtJornadasClick();
    void sbtBuscarArchivoClick();
    void edBuscarChange();
    void fndBuscarFind(const QString& ATexto);
    void mnCopiarCodigoClick();
    void mnCopiarClick();
    void mnCopiarAClick();
    void mnEliminarClick();
    void mnAbrirCarpetaClick();

protected:
    bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;

private:
    void ConfigurarRejilla();
    void ConfigurarMenus();
    void ConectarBotones();
    void BotonGrupoPulsado(QToolButton* ABoton);
    void SubirOtrosBotones(QToolButton* ABoton);
    void HabilitarHerramientas(bool AHabilitar);
    void MostrarColumnasFecha(bool AMostrar);
    void ActualizarArchivos();
    void flbArchivosChange(int AFila);
    QString ArchivoSeleccionado() const;
    QString RutaRegistros() const;

    std::unique_ptr<Ui::TfraAsistencia> ui;
    TModeloTabla* FModelo = nullptr;
    QMenu* FpopArchivos = nullptr;
    QMenu* FppAsistencia = nullptr;
    QPointer<TfndBuscar> FfndBuscar;
    QPointer<TfrmAsistenciaFiltros> FfrmAsistenciaFiltros;
    QString FArchivo;
    TDialogoArchivo FfopArchivo;
    TDialogoArchivo FfsvExcel;
};
