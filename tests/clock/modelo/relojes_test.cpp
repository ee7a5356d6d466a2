/*
 * Checks TRelojes, a registry of TReloj objects keyed by IP. It covers adding by key or by object,
 * finding by key or by object, and removal, which frees the clocks. Each registry builds its
 * clocks on one shared TMotorReloj through the factory held beside it, so freeing a connected
 * clock shows up as that motor's session closing. The last test checks the registry's static
 * version and date accessors against the SDK.
 */
#include "clock/reloj.h"
#include "clock/relojes.h"
#include "clock/sdk/devicesdklocal.h"
#include "clock/sdk/motorreloj.h"
#include "qtgtest.h"

#include <gtest/gtest.h>

namespace {
// Registries whose clocks talk to one simulated clock, so that freeing a connected clock
// shows as the clock's session being closed.
struct TRegistroLocal {
    std::shared_ptr<TMotorReloj> Motor = std::make_shared<TMotorReloj>();
    TFabricaDeviceSDKInstalada Fabrica{TDeviceSDKLocal::Fabrica(Motor)};
    // Declared last so it is destroyed first, while the factory and motor its clocks use still
    // exist.
    TRelojes Relojes;
};
}  // namespace

// A second Agregar with a key already held returns nullptr and leaves the first clock in place. A
// new clock takes the key as both its IP and its Descripcion.
TEST(Relojes, AgregarDosVecesLaMismaDireccionConservaElPrimero)
{
    TRegistroLocal r;
    TReloj* primero = r.Relojes.Agregar(QStringLiteral("10.0.0.5"));
    ASSERT_NE(primero, nullptr);
    EXPECT_EQ(r.Relojes.Agregar(QStringLiteral("10.0.0.5")), nullptr);
    EXPECT_EQ(r.Relojes.Total(), 1);
    EXPECT_EQ(r.Relojes.Item(QStringLiteral("10.0.0.5")), primero);
    EXPECT_EQ(primero->IP(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(primero->Descripcion(), QStringLiteral("10.0.0.5"));
}

TEST(Relojes, AgregarUnObjetoDiceSiYaEstabaRegistrado)
{
    TRegistroLocal r;
    auto* reloj = new TReloj(&r.Relojes);
    reloj->SetIP(QStringLiteral("10.0.0.9"));
    // Agregar with an object returns false when it has just added it and true when it was already
    // there; the count stays 1 either way.
    EXPECT_FALSE(r.Relojes.Agregar(reloj));
    EXPECT_TRUE(r.Relojes.Buscar(reloj));
    EXPECT_TRUE(r.Relojes.Agregar(reloj));
    EXPECT_EQ(r.Relojes.Total(), 1);

    // Another object under a key already held: refused, and the caller still owns it.
    auto otro = std::make_unique<TReloj>(&r.Relojes);
    otro->SetIP(QStringLiteral("10.0.0.9"));
    // A different object under a key that is already held throws EListError and is not registered.
    EXPECT_THROW(r.Relojes.Agregar(otro.get()), EListError);
    EXPECT_FALSE(r.Relojes.Buscar(otro.get()));
    EXPECT_EQ(r.Relojes.Item(QStringLiteral("10.0.0.9")), reloj);
    // A null object is refused with EListError as well.
    EXPECT_THROW(r.Relojes.Agregar(nullptr), EListError);
}

TEST(Relojes, IndiceDeClavesNoRegistradasEsMenosUno)
{
    TRegistroLocal r;
    EXPECT_EQ(r.Relojes.Indice(QString()), -1);
    EXPECT_EQ(r.Relojes.Indice(QStringLiteral("10.0.0.1")), -1);
    EXPECT_EQ(r.Relojes.Indice(static_cast<const TReloj*>(nullptr)), -1);

    // The keys are added out of order, but Indice follows their sorted order.
    r.Relojes.Agregar(QStringLiteral("b"));
    r.Relojes.Agregar(QStringLiteral("a"));
    r.Relojes.Agregar(QStringLiteral("c"));
    const struct {
        const char* Clave;
        int Indice;
    } casos[] = {{"a", 0}, {"b", 1}, {"c", 2}, {"", -1}, {"A", -1}, {"a ", -1}, {"d", -1}};
    // Matching is exact: case and trailing spaces matter, and an empty key is never found.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Clave);
        EXPECT_EQ(r.Relojes.Indice(QString::fromLatin1(caso.Clave)), caso.Indice);
    }
    EXPECT_EQ(r.Relojes.Indice(r.Relojes.Item(QStringLiteral("c"))), 2);
}

TEST(Relojes, QuitarLiberaElReloj)
{
    TRegistroLocal r;
    TReloj* reloj = r.Relojes.Agregar(QStringLiteral("10.0.0.5"));
    ASSERT_TRUE(reloj->Conectar());
    EXPECT_TRUE(r.Motor->SesionAbierta());
    // The key handed in is the clock's own IP, freed together with the clock.
    r.Relojes.Quitar(reloj);
    EXPECT_EQ(r.Relojes.Total(), 0);
    // The closed session shows that the connected clock was destroyed, not just unlisted.
    EXPECT_FALSE(r.Motor->SesionAbierta());
    // Removing an unknown key or a null clock changes nothing and throws nothing.
    r.Relojes.Quitar(QStringLiteral("no registrado"));
    r.Relojes.Quitar(static_cast<const TReloj*>(nullptr));
}

TEST(Relojes, QuitarTodosLiberaLosRelojesSeaCualSeaLaBandera)
{
    // QuitarTodos frees the clocks with either value of the flag.
    for (bool eliminar : {true, false}) {
        SCOPED_TRACE(eliminar);
        TRegistroLocal r;
        ASSERT_TRUE(r.Relojes.Agregar(QStringLiteral("10.0.0.5"))->Conectar());
        r.Relojes.Agregar(QStringLiteral("10.0.0.6"));
        r.Relojes.QuitarTodos(eliminar);
        EXPECT_EQ(r.Relojes.Total(), 0);
        EXPECT_FALSE(r.Motor->SesionAbierta());
    }
}

TEST(Relojes, VersionFechaYVersionDelSDK)
{
    EXPECT_EQ(TRelojes::Version(), QStringLiteral("v0.0.33.20220513"));
    EXPECT_EQ(ParteFecha(TRelojes::Fecha()), QDate(2022, 5, 13));
    // The date carries no time part: its time is midnight.
    EXPECT_EQ(ParteHora(TRelojes::Fecha()), QTime(0, 0));
    // SDKVersion comes from the SDK itself and must not be empty.
    EXPECT_EQ(TRelojes::SDKVersion(), VersionDeviceSDK());
    EXPECT_FALSE(TRelojes::SDKVersion().isEmpty());
}
