/*
 * Test fixture pairing a shared clock engine, made with TEstadoReloj::Nuevo(7), with an SDK object
 * bound to it and connected on construction. Its helpers read the SDK's last error, enroll a user
 * through the SDK, and look a user up in the engine's state.
 */
#pragma once

#include "clock/sdk/devicesdklocal.h"
#include "clock/sdk/motorreloj.h"

#include <memory>

// A simulated clock in this process with a connected SDK on it.
struct TRelojLocal {
    std::shared_ptr<TMotorReloj> Motor = std::make_shared<TMotorReloj>(TEstadoReloj::Nuevo(7));
    TDeviceSDKLocal SDK{Motor};

    TRelojLocal() { SDK.Connect(QStringLiteral("127.0.0.1"), 4370); }

    int UltimoError()
    {
        int codigo = 0;
        SDK.GetLastError(codigo);
        return codigo;
    }
    bool Usuario(const QString& AEnrolamiento, const QString& ANombre = QStringLiteral("Ana"),
                 int APrivilegio = 0, const QString& ATarjeta = {})
    {
        // The card is set before SetUserInfo so that call picks it up; by default an empty card is
        // passed.
        SDK.SetCardNumber(ATarjeta);
        return SDK.SetUserInfo(1, AEnrolamiento, ANombre, {}, APrivilegio, true);
    }
    // Reads the engine's state directly rather than through the SDK, and returns null when no user
    // has that enrollment code.
    const TUsuarioReloj* Buscar(const QString& AEnrolamiento) const
    {
        for (const auto& u : Motor->Estado().Usuarios)
            if (u.Enrolamiento == AEnrolamiento)
                return &u;
        return nullptr;
    }
};
