#pragma once

#include "common/seam.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QMenu;
class QToolButton;
class TFiltroAsistencia;
class TModeloTabla;
class TfndBuscar;
class TfrmAsistenciaFiltros;

namespace Ui {
class TfraAsistencia;
}

// The main window's client area: the attendance files of the records folder (its file
// panel), the loaded file in a grid bound live to memAsistencia, and what the operator does
// with it (search by code, copy a code, show the date parts, export a workbook, filter,
// upload). It also runs the whole obtain-attendance flow for the main menu.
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
    // The filter and order in force on memAsistencia; the bottom line follows it.
    TFiltroAsistencia& Filtro() const { return *FFiltro; }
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
    void fndBuscarFind(const QString& ATexto);
    void mnCopiarCodigoClick();

protected:
    bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;

private:
    void ConfigurarRejilla();
    void ConfigurarMenu();
    void ConectarBotones();
    void BotonGrupoPulsado(QToolButton* ABoton);
    void SubirOtrosBotones(QToolButton* ABoton);
    void HabilitarHerramientas(bool AHabilitar);
    void MostrarColumnasFecha(bool AMostrar);
    void ArchivoElegido(const QString& ARuta);
    QString RutaRegistros() const;

    std::unique_ptr<Ui::TfraAsistencia> ui;
    TFiltroAsistencia* FFiltro = nullptr;
    TModeloTabla* FModelo = nullptr;
    QMenu* FppAsistencia = nullptr;
    QPointer<TfndBuscar> FfndBuscar;
    QPointer<TfrmAsistenciaFiltros> FfrmAsistenciaFiltros;
    QString FArchivo;
    TDialogoArchivo FfopArchivo;
    TDialogoArchivo FfsvExcel;
};
