#pragma once

#include "../tools/moduloprueba.h"
#include "clock/tablasreloj.h"
#include "common/archivotexto.h"
#include "common/fechahora.h"
#include "data/tablamemoria.h"
#include "libroprueba.h"
#include "relojsimproceso.h"

#include <memory>

// One punch as the tests write it into files and emulated clocks.
struct TMarca {
    int Codigo;
    QDateTime Momento;  // naive wall-clock value
    int WorkCode = 0;
    int InOut = 0;
};

// The data module fixture plus what attendance tests share: clocks in the clock list,
// attendance files in the records folder, an emulated clock holding given punches.
class ConAsistencia : public ConModulo {
protected:
    void AgregarReloj(const QString& ANombre, int APuerto)
    {
        TTablaMemoria& relojes = dmCliente->memRelojes();
        if (!relojes.Active())
            relojes.Open();
        relojes.Append();
        relojes.FieldByName(QStringLiteral("Descripcion")).SetAsString(ANombre);
        relojes.FieldByName(QStringLiteral("IP")).SetAsString(QStringLiteral("127.0.0.1"));
        relojes.FieldByName(QStringLiteral("Puerto")).SetAsInteger(APuerto);
        relojes.Post();
    }

    // Writes an attendance file of the given punches into the records folder; its full path.
    QString EscribirArchivo(const QString& ANombre, const QList<TMarca>& AMarcas)
    {
        TTablaMemoria tabla(QStringLiteral("memAsistencia"));
        DefinirCamposAsistencia(tabla);
        tabla.Open();
        for (const TMarca& marca : AMarcas) {
            const QDate d = marca.Momento.date();
            const QTime t = marca.Momento.time();
            tabla.Append();
            const int valores[] = {1, marca.Codigo, 1, marca.InOut, d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
            const char* campos[] = {"DevID", "Codigo", "Verify", "InOut", "Year", "Mes", "Dia", "Hora", "Minutos", "Segundos"};
            for (int i = 0; i < 10; ++i)
                tabla.FieldByName(QString::fromLatin1(campos[i])).SetAsInteger(valores[i]);
            tabla.FieldByName(QStringLiteral("Fecha_Hora")).SetAsDateTime(FechaHoraDesdeQt(marca.Momento));
            tabla.FieldByName(QStringLiteral("WorkCode")).SetAsInteger(marca.WorkCode);
            tabla.Post();
        }
        const QString ruta = dmCliente->RutaRegistros() + ANombre;
        tabla.SaveToFile(ruta);
        return ruta;
    }

    QList<TMarca> Marcas(int ACantidad)
    {
        QList<TMarca> marcas;
        for (int i = 0; i < ACantidad; ++i)
            marcas.append({i % 50 + 1, QDateTime(QDate(2024, 1, 1).addDays(i % 300), QTime(8, i % 60))});
        return marcas;
    }

    // An emulated clock holding exactly these punches, serving on a free port with the extra
    // arguments of the emulator.
    std::unique_ptr<TRelojSimProceso> IniciarReloj(const QList<TMarca>& AMarcas, const QStringList& AArgumentos = {})
    {
        QStringList lineas;
        for (const TMarca& marca : AMarcas)
            lineas << QStringLiteral("%1,1,0,%2,%3")
                          .arg(marca.Codigo)
                          .arg(marca.Momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                          .arg(marca.WorkCode);
        const QString datos = FDir.Ruta(QStringLiteral("reloj"));
        const QString importar = FDir.Ruta(QStringLiteral("marcas.txt"));
        GuardarLineas(importar, lineas);
        if (!lineas.isEmpty()) {
            EXPECT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), datos, QStringLiteral("--import-punches"), importar}), 0);
        }
        auto reloj = std::make_unique<TRelojSimProceso>(datos, AArgumentos);
        EXPECT_TRUE(reloj->Iniciado());
        return reloj;
    }
};
