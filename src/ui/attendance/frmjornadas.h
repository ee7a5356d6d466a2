#pragma once

#include "common/seam.h"
#include "operaciones/informejornadas.h"
#include "operaciones/seleccionjornadas.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class TModeloJornadas;
class TModeloTotalesJornadas;

namespace Ui {
class TfrmJornadas;
}

// "Jornadas": the work-time report of the attendance file loaded, as its filter leaves it.
// The punches are copied when the window opens and the report is computed off the window
// thread; then a range of dates and an employee search choose what the grid of workdays,
// the grid of totals and the charts show, and what goes to a workbook or a CSV file.
class TfrmJornadas : public QDialog {
    Q_OBJECT
public:
    // AArchivo: the name of the file loaded, for the window's heading.
    TfrmJornadas(QWidget* AOwner, const QString& AArchivo);
    ~TfrmJornadas() override;

    // Opens the window over the attendance table, or says that no file is loaded.
    static void Mostrar(QWidget* AOwner, const QString& AArchivo);

    // What the window shows now (null until the first report is done).
    const TInformeJornadas* Informe() const { return FInforme.get(); }
    const std::vector<TTotalJornadas>& Totales() const;
    const TDialogoArchivo& fsvExcel() const { return FfsvExcel; }
    const TDialogoArchivo& fsvCsv() const { return FfsvCsv; }

public Q_SLOTS:
    void btnExportarExcelClick();
    void btnExportarCsvClick();

protected:
    void showEvent(QShowEvent* AEvento) override;

private:
    void ConfigurarRejillas();
    void Calcular();
    void Adoptar(std::shared_ptr<const TInformeJornadas> AInforme);
    void AjustarFechas();
    void Seleccionar();
    void MostrarResumen();
    void MostrarGraficos();
    TFiltroJornadas Filtro() const;
    void Exportar(const TDialogoArchivo& ADialogo, std::function<void(const QString&, TControlOperacion&)> AEscribir);

    std::unique_ptr<Ui::TfrmJornadas> ui;
    TModeloJornadas* FModeloJornadas = nullptr;
    TModeloTotalesJornadas* FModeloTotales = nullptr;
    // Read by the worker while the window shows what came before: never changed, only replaced.
    std::shared_ptr<const TEntradaJornadas> FEntrada;
    std::shared_ptr<const TInformeJornadas> FInforme;
    std::shared_ptr<const std::vector<qint32>> FSeleccion;
    std::shared_ptr<const std::vector<TTotalJornadas>> FTotales;
    TDialogoArchivo FfsvExcel;
    TDialogoArchivo FfsvCsv;
    int FPulsacionDoble = 0;  // the option the report shown was made with
    bool FMostrada = false;
    bool FGraficosAlDia = false;
};
