#pragma once

// What the personnel window tests share: the data module over a fresh folder with the
// scripted seam, emulated clocks started with their users, and the clock table naming them.
#include "../tools/moduloprueba.h"
#include "common/archivotexto.h"
#include "common/mensajes.h"
#include "data/tablamemoria.h"
#include "esperaoperaciones.h"
#include "relojsimproceso.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

class TRelojPrueba {
public:
    // A clock in its own folder under ACarpeta with these users imported first
    // ("enrolment,name,password,privilege,enabled,card").
    TRelojPrueba(const QString& ACarpeta, const QStringList& AUsuarios) : FCarpeta(ACarpeta)
    {
        if (!AUsuarios.isEmpty()) {
            const QString archivo = ACarpeta + QStringLiteral(".usuarios");
            GuardarLineas(archivo, AUsuarios);
            QString errores;
            EXPECT_EQ(TRelojSimProceso::Ejecutar({"--data", ACarpeta, "--import-users", archivo}, nullptr, &errores), 0)
                << errores.toStdString();
        }
        FSim = std::make_unique<TRelojSimProceso>(ACarpeta);
        EXPECT_TRUE(FSim->Iniciado()) << FSim->Salida().toStdString();
    }
    quint16 Puerto() const { return FSim->Puerto(); }
    // The emulator's own account of its state. The data folder belongs to one emulator at
    // a time: it is stopped for the dump and started again on the same port.
    QString Volcado()
    {
        const quint16 puerto = Puerto();
        EXPECT_TRUE(FSim->Detener());
        QString salida, errores;
        EXPECT_EQ(TRelojSimProceso::Ejecutar({"--data", FCarpeta, "--dump"}, &salida, &errores), 0)
            << errores.toStdString();
        FSim = std::make_unique<TRelojSimProceso>(FCarpeta, QStringList{"--listen", QStringLiteral("127.0.0.1:%1").arg(puerto)});
        EXPECT_EQ(FSim->Puerto(), puerto) << FSim->Salida().toStdString();
        return salida;
    }
    // The user lines of the dump ("  enrolment,name,...").
    QStringList Usuarios()
    {
        QStringList usuarios;
        for (const QString& linea : Volcado().split(QLatin1Char('\n')))
            if (linea.startsWith(QLatin1String("  ")) && !linea.contains(QLatin1String(" bytes")))
                usuarios << linea.trimmed();
        return usuarios;
    }

private:
    QString FCarpeta;
    std::unique_ptr<TRelojSimProceso> FSim;
};

class ConRelojes : public ConModulo {
protected:
    void SetUp() override
    {
        ConModulo::SetUp();
        TTablaMemoria& relojes = dmCliente->memRelojes();
        relojes.Open();
    }
    // A clock emulated with these users and listed in the clock table under ANombre.
    TRelojPrueba& AgregarReloj(const QString& ANombre, const QStringList& AUsuarios)
    {
        FRelojes.push_back(std::make_unique<TRelojPrueba>(FDir.Ruta(ANombre), AUsuarios));
        AgregarFila(ANombre, FRelojes.back()->Puerto());
        return *FRelojes.back();
    }
    void AgregarFila(const QString& ANombre, int APuerto)
    {
        TTablaMemoria& relojes = dmCliente->memRelojes();
        relojes.Append();
        relojes.FieldByName("Descripcion").SetAsString(ANombre);
        relojes.FieldByName("IP").SetAsString("127.0.0.1");
        relojes.FieldByName("Puerto").SetAsInteger(APuerto);
        relojes.Post();
    }

    std::vector<std::unique_ptr<TRelojPrueba>> FRelojes;
};

template <typename T>
T* Control(QWidget& AVentana, const char* ANombre)
{
    T* control = AVentana.findChild<T*>(QString::fromLatin1(ANombre));
    EXPECT_NE(control, nullptr) << ANombre;
    return control;
}

// A click on the button, as the operator gives it: through the application's event
// handling, so an error that escapes a handler reaches the general error report.
inline void PulsarSinEsperar(QWidget& AVentana, const char* ABoton)
{
    QTest::mouseClick(Control<QAbstractButton>(AVentana, ABoton), Qt::LeftButton);
}

// The click, and the clock or server work it started run to its end and answered.
inline void Pulsar(QWidget& AVentana, const char* ABoton)
{
    // Work still running (a window asking its clock's number when opened) holds the click.
    EXPECT_TRUE(EsperarOperaciones());
    PulsarSinEsperar(AVentana, ABoton);
    EXPECT_TRUE(EsperarOperaciones());
}
