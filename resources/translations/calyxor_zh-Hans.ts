<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Localizable</name>
    <message id="comfirm">
        <source>comfirm</source>
        <translation>确定</translation>
    </message>
    <message id="cancel">
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message id="erase_fail">
        <source>erase_fail</source>
        <translation>擦除失败，请检查与控制板的连接后重试。</translation>
    </message>
    <message id="send_fail">
        <source>send_fail</source>
        <translation>命令无法发送到控制板，请检查 USB 连接。</translation>
    </message>
    <message id="wait_timeout">
        <source>wait_timeout</source>
        <translation>等待控制板响应超时。</translation>
    </message>
    <message id="read_timeout">
        <source>read_timeout</source>
        <translation>读取舵机数据超时。</translation>
    </message>
    <message id="comfirm_single_erase">
        <source>comfirm_single_erase</source>
        <translation>确定要擦除控制板上的这个动作组吗？</translation>
    </message>
    <message id="comfirm_all_erase">
        <source>comfirm_all_erase</source>
        <translation>确定要擦除控制板上的全部动作组吗？</translation>
    </message>
    <message id="USB-HID Connected">
        <source>USB-HID Connected</source>
        <translation>控制板已连接</translation>
    </message>
    <message id="USB-HID Disconnected">
        <source>USB-HID Disconnected</source>
        <translation>控制板已断开</translation>
    </message>
    <message id="USB-HID">
        <source>USB-HID</source>
        <translation>USB-HID</translation>
    </message>
    <message id="was connected to your Mac.">
        <source>was connected to your Mac.</source>
        <translation>已连接到您的电脑。</translation>
    </message>
    <message id="was disconnected from your Mac.">
        <source>was disconnected from your Mac.</source>
        <translation>已从您的电脑断开。</translation>
    </message>
    <message id="USB-HID %@ 已连接到您的电脑。">
        <source>USB-HID %@ 已连接到您的电脑。</source>
        <translation>控制板 %@ 已连接到您的电脑。</translation>
    </message>
    <message id="USB-HID %@ 已从您的电脑断开。">
        <source>USB-HID %@ 已从您的电脑断开。</source>
        <translation>控制板 %@ 已从您的电脑断开。</translation>
    </message>
</context>
</TS>
