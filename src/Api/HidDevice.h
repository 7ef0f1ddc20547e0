#pragma once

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
    // usbHid::getProductName.
    QString description() const
    {
        return QStringLiteral("HidDevice Path=%1 VendorID=%2 ProductID=%3 Product=%4 "
                              "Manufacturer=%5 SerialNumber=%6")
            .arg(path)
            .arg(vendorId)
            .arg(productId)
            .arg(product, manufacturer, serialNumber);
    }

    friend bool operator==(const HidDevice &, const HidDevice &) = default;
};
