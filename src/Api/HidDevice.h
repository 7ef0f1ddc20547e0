#pragma once

#include "Base/OutsideText.h"

#include <QString>

// What the link knows of one attached HID device. Plain value: backends make
// them, the link keeps the current one and hands it to its delegate.
struct HidDevice
{
    static constexpr quint16 kBoardVendorId = 0x0483;
    static constexpr quint16 kBoardProductId = 0x5750;
    static inline const QString kBoardProduct = QStringLiteral("QUARN");

    QString path;
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString product;
    QString manufacturer;
    QString serialNumber;

    // 0483:5750 is the default of a common HID firmware template, so the
    // product string has to match as well.
    bool isControllerBoard() const
    {
        return vendorId == kBoardVendorId && productId == kBoardProductId
               && product == kBoardProduct;
    }

    // Textual description in "Key=Value" words, as logged and as read by
    // usbHid::getProductName. The strings are the device's own: escaped and
    // cut, so that one line stays one line.
    QString description() const
    {
        using OutsideText::escaped;
        return QStringLiteral("HidDevice Path=%1 VendorID=%2 ProductID=%3 Product=%4 "
                              "Manufacturer=%5 SerialNumber=%6")
            .arg(escaped(path, OutsideText::kLongestPath))
            .arg(vendorId)
            .arg(productId)
            .arg(escaped(product), escaped(manufacturer), escaped(serialNumber));
    }

    friend bool operator==(const HidDevice &, const HidDevice &) = default;
};
