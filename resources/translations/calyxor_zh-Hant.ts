<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Localizable</name>
    <message id="comfirm">
        <source>comfirm</source>
        <translation>確定</translation>
    </message>
    <message id="cancel">
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message id="erase_fail">
        <source>erase_fail</source>
        <translation>擦除失敗，請檢查與控制板的連線後重試。</translation>
    </message>
    <message id="send_fail">
        <source>send_fail</source>
        <translation>指令無法傳送到控制板，請檢查 USB 連線。</translation>
    </message>
    <message id="wait_timeout">
        <source>wait_timeout</source>
        <translation>等待控制板回應逾時。</translation>
    </message>
    <message id="read_timeout">
        <source>read_timeout</source>
        <translation>讀取伺服機資料逾時。</translation>
    </message>
    <message id="comfirm_single_erase">
        <source>comfirm_single_erase</source>
        <translation>確定要擦除控制板上的這個動作組嗎？</translation>
    </message>
    <message id="comfirm_all_erase">
        <source>comfirm_all_erase</source>
        <translation>確定要擦除控制板上的全部動作組嗎？</translation>
    </message>
    <message id="USB-HID Connected">
        <source>USB-HID Connected</source>
        <translation>控制板已連線</translation>
    </message>
    <message id="USB-HID Disconnected">
        <source>USB-HID Disconnected</source>
        <translation>控制板已中斷連線</translation>
    </message>
    <message id="USB-HID">
        <source>USB-HID</source>
        <translation>USB-HID</translation>
    </message>
    <message id="was connected to your Mac.">
        <source>was connected to your Mac.</source>
        <translation>已連線到您的電腦。</translation>
    </message>
    <message id="was disconnected from your Mac.">
        <source>was disconnected from your Mac.</source>
        <translation>已從您的電腦中斷連線。</translation>
    </message>
    <message id="USB-HID %@ 已連線到您的電腦。">
        <source>USB-HID %@ 已連線到您的電腦。</source>
        <translation>控制板 %@ 已連線到您的電腦。</translation>
    </message>
    <message id="USB-HID %@ 已從您的電腦中斷連線。">
        <source>USB-HID %@ 已從您的電腦中斷連線。</source>
        <translation>控制板 %@ 已從您的電腦中斷連線。</translation>
    </message>
</context>
</TS>
