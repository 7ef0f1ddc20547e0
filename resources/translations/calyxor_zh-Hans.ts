<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Localizable</name>
    <message id="ID">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="Insert_action">
        <source>Insert_action</source>
        <translation>插入动作</translation>
    </message>
    <message id="Off">
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message id="On">
        <source>On</source>
        <translation>开</translation>
    </message>
    <message id="Ravik">
        <source>Ravik</source>
        <translation>Ravik</translation>
    </message>
    <message id="Serial Port">
        <source>Serial Port</source>
        <translation>串口</translation>
    </message>
    <message id="Serial Port Connected">
        <source>Serial Port Connected</source>
        <translation>串口已连接</translation>
    </message>
    <message id="Serial Port Disconnected">
        <source>Serial Port Disconnected</source>
        <translation>串口已断开</translation>
    </message>
    <message id="USB-HID">
        <source>USB-HID</source>
        <translation>USB-HID</translation>
    </message>
    <message id="USB-HID %@ 已从您的电脑断开。">
        <source>USB-HID %@ 已从您的电脑断开。</source>
        <translation>控制板 %@ 已从您的电脑断开。</translation>
    </message>
    <message id="USB-HID %@ 已连接到您的电脑。">
        <source>USB-HID %@ 已连接到您的电脑。</source>
        <translation>控制板 %@ 已连接到您的电脑。</translation>
    </message>
    <message id="USB-HID Connected">
        <source>USB-HID Connected</source>
        <translation>控制板已连接</translation>
    </message>
    <message id="USB-HID Disconnected">
        <source>USB-HID Disconnected</source>
        <translation>控制板已断开</translation>
    </message>
    <message id="action">
        <source>action</source>
        <translation>动作</translation>
    </message>
    <message id="action_group">
        <source>action_group</source>
        <translation>动作组</translation>
    </message>
    <message id="action_list">
        <source>action_list</source>
        <translation>动作列表</translation>
    </message>
    <message id="action_time">
        <source>action_time</source>
        <translation>动作时间（毫秒）</translation>
    </message>
    <message id="actions_max_ravik_tips">
        <source>actions_max_ravik_tips</source>
        <translation>一个动作组最多只能有 1020 个动作，请先删除部分动作再下载。</translation>
    </message>
    <message id="actions_max_tips">
        <source>actions_max_tips</source>
        <translation>一个动作组最多只能有 510 个动作，请先删除部分动作再下载。</translation>
    </message>
    <message id="add_action">
        <source>add_action</source>
        <translation>添加动作</translation>
    </message>
    <message id="add_action_first">
        <source>add_action_first</source>
        <translation>没有可下载的动作，请先添加动作。</translation>
    </message>
    <message id="add_action_first_mass">
        <source>add_action_first_mass</source>
        <translation>尚未打开动作文件，请先打开要下载的动作文件。</translation>
    </message>
    <message id="add_action_tips">
        <source>add_action_tips</source>
        <translation>动作列表为空，请先添加动作。</translation>
    </message>
    <message id="all_erase">
        <source>all_erase</source>
        <translation>全部擦除</translation>
    </message>
    <message id="angle">
        <source>angle</source>
        <translation>角度范围</translation>
    </message>
    <message id="angle_max">
        <source>angle_max</source>
        <translation>最大角度</translation>
    </message>
    <message id="angle_min">
        <source>angle_min</source>
        <translation>最小角度</translation>
    </message>
    <message id="backward">
        <source>backward</source>
        <translation>后</translation>
    </message>
    <message id="baudrate">
        <source>baudrate</source>
        <translation>波特率</translation>
    </message>
    <message id="button_discard">
        <source>button_discard</source>
        <translation>不保存</translation>
    </message>
    <message id="button_save">
        <source>button_save</source>
        <translation>保存</translation>
    </message>
    <message id="cancel">
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message id="changes_from_previous">
        <source>changes_from_previous</source>
        <translation>相对上一动作的变化：%1</translation>
    </message>
    <message id="close_window">
        <source>close_window</source>
        <translation>关闭窗口</translation>
    </message>
    <message id="comfirm">
        <source>comfirm</source>
        <translation>确定</translation>
    </message>
    <message id="comfirm_all_erase">
        <source>comfirm_all_erase</source>
        <translation>确定要擦除控制板上的全部动作组吗？</translation>
    </message>
    <message id="comfirm_single_erase">
        <source>comfirm_single_erase</source>
        <translation>确定要擦除控制板上的这个动作组吗？</translation>
    </message>
    <message id="connect_ravik">
        <source>connect_ravik</source>
        <translation>Ravik 的舵机未全部响应，请检查 16 个舵机是否都已连接，然后重新读取。</translation>
    </message>
    <message id="connect_robot">
        <source>connect_robot</source>
        <translation>控制板未连接，请先用 USB 连接控制板。</translation>
    </message>
    <message id="copy_action">
        <source>copy_action</source>
        <translation>复制动作</translation>
    </message>
    <message id="copy_action_down">
        <source>copy_action_down</source>
        <translation>粘贴到下方</translation>
    </message>
    <message id="copy_action_up">
        <source>copy_action_up</source>
        <translation>粘贴到上方</translation>
    </message>
    <message id="copy_action_update">
        <source>copy_action_update</source>
        <translation>粘贴并替换</translation>
    </message>
    <message id="copy_all_as_text">
        <source>copy_all_as_text</source>
        <translation>全部复制为文本</translation>
    </message>
    <message id="copy_as_text">
        <source>copy_as_text</source>
        <translation>复制为文本</translation>
    </message>
    <message id="cur_position">
        <source>cur_position</source>
        <translation>当前位置</translation>
    </message>
    <message id="cur_temperature">
        <source>cur_temperature</source>
        <translation>当前温度</translation>
    </message>
    <message id="cur_voltage">
        <source>cur_voltage</source>
        <translation>当前电压</translation>
    </message>
    <message id="default">
        <source>default</source>
        <translation>默认值</translation>
    </message>
    <message id="delete_action">
        <source>delete_action</source>
        <translation>删除动作</translation>
    </message>
    <message id="deviation">
        <source>deviation</source>
        <translation>偏差</translation>
    </message>
    <message id="download">
        <source>download</source>
        <translation>下载</translation>
    </message>
    <message id="download_dev_tips">
        <source>download_dev_tips</source>
        <translation>确定要将当前偏差永久保存到舵机中吗？</translation>
    </message>
    <message id="download_deviation">
        <source>download_deviation</source>
        <translation>下载偏差</translation>
    </message>
    <message id="download_no_answer">
        <source>download_no_answer</source>
        <translation>控制板停止应答，下载已中止。请检查连接后重新下载该动作组。</translation>
    </message>
    <message id="download_success">
        <source>download_success</source>
        <translation>下载完成。</translation>
    </message>
    <message id="erase_fail">
        <source>erase_fail</source>
        <translation>擦除失败，请检查与控制板的连接后重试。</translation>
    </message>
    <message id="erase_success">
        <source>erase_success</source>
        <translation>擦除成功。</translation>
    </message>
    <message id="file_damage">
        <source>file_damage</source>
        <translation>这不是动作文件，只能打开 .rob 文件。</translation>
    </message>
    <message id="file_error">
        <source>file_error</source>
        <translation>部分文件已跳过。文件名必须以动作组编号（0 至 230）加“号”或“號”开头，例如“12号.rob”。</translation>
    </message>
    <message id="file_not_saved">
        <source>file_not_saved</source>
        <translation>无法保存 %1：%2</translation>
    </message>
    <message id="file_reason_not_regular">
        <source>file_reason_not_regular</source>
        <translation>它是文件夹、管道或设备，而不是文件</translation>
    </message>
    <message id="file_unreadable">
        <source>file_unreadable</source>
        <translation>未能打开 %1：%2。</translation>
    </message>
    <message id="forward">
        <source>forward</source>
        <translation>前</translation>
    </message>
    <message id="integrate_action">
        <source>integrate_action</source>
        <translation>合并文件</translation>
    </message>
    <message id="inward">
        <source>inward</source>
        <translation>内</translation>
    </message>
    <message id="is_file_ravik">
        <source>is_file_ravik</source>
        <translation>这不是 Ravik 的动作文件：其中的动作必须用到全部 16 个舵机。</translation>
    </message>
    <message id="language">
        <source>language</source>
        <translation>语言</translation>
    </message>
    <message id="led_control">
        <source>led_control</source>
        <translation>LED 控制</translation>
    </message>
    <message id="led_state_off">
        <source>led_state_off</source>
        <translation>关</translation>
    </message>
    <message id="led_state_on">
        <source>led_state_on</source>
        <translation>开</translation>
    </message>
    <message id="led_warning">
        <source>led_warning</source>
        <translation>LED 报警</translation>
    </message>
    <message id="loop">
        <source>loop</source>
        <translation>循环</translation>
    </message>
    <message id="mass_cancel">
        <source>mass_cancel</source>
        <translation>取消</translation>
    </message>
    <message id="mass_download">
        <source>mass_download</source>
        <translation>开始下载</translation>
    </message>
    <message id="mass_download_Tips">
        <source>mass_download_Tips</source>
        <translation>批量下载</translation>
    </message>
    <message id="mass_download_cancelled">
        <source>mass_download_cancelled</source>
        <translation>已在 %1 处取消下载。控制板上的动作组 %2 不完整，运行前请重新下载。之前的动作组已下载完成。</translation>
    </message>
    <message id="mass_download_failed">
        <source>mass_download_failed</source>
        <translation>下载在 %1 处中断：控制板未接收动作组 %2。之前的动作组已下载完成；请检查连接后从 %1 重新下载。</translation>
    </message>
    <message id="mass_file_empty">
        <source>mass_file_empty</source>
        <translation>以下文件没有动作，未载入：%1</translation>
    </message>
    <message id="mass_file_too_long">
        <source>mass_file_too_long</source>
        <translation>以下文件的动作超过 %2 个，超出一个动作组的容量，未载入：%1</translation>
    </message>
    <message id="mass_groups">
        <source>mass_groups</source>
        <translation>已打开文件的动作组</translation>
    </message>
    <message id="mass_open">
        <source>mass_open</source>
        <translation>打开文件</translation>
    </message>
    <message id="mass_progress_description">
        <source>mass_progress_description</source>
        <translation>第 %1 个文件，共 %2 个：%3，动作组 %4，第 %5 步，共 %6 步</translation>
    </message>
    <message id="mass_step">
        <source>mass_step</source>
        <translation>第 %1 步，共 %2 步</translation>
    </message>
    <message id="minimize_window">
        <source>minimize_window</source>
        <translation>最小化窗口</translation>
    </message>
    <message id="modify_erro">
        <source>modify_erro</source>
        <translation>输入无效。时间须为整数（毫秒），位置须为 0 到 1000 的整数，且不能修改舵机编号。</translation>
    </message>
    <message id="motor_mode">
        <source>motor_mode</source>
        <translation>电机模式</translation>
    </message>
    <message id="motor_mode_comfire">
        <source>motor_mode_comfire</source>
        <translation>舵机正在电机模式下运行。要停止舵机并切换页面吗？</translation>
    </message>
    <message id="motor_off">
        <source>motor_off</source>
        <translation>舵机卸力</translation>
    </message>
    <message id="motor_off_tips">
        <source>motor_off_tips</source>
        <translation>将关闭已显示舵机的电机，之后可以用手转动舵机。请扶住机器人，以免摔倒。</translation>
    </message>
    <message id="motor_stop_failed">
        <source>motor_stop_failed</source>
        <translation>无法停止电机：停止命令未能发送到控制板。请检查 USB 连接后重试。</translation>
    </message>
    <message id="motor_stop_pending">
        <source>motor_stop_pending</source>
        <translation>控制板未连接，停止命令无法发送：舵机可能仍在转动。控制板重新连接后将立即停止它。</translation>
    </message>
    <message id="music_open">
        <source>music_open</source>
        <translation>打开音乐</translation>
    </message>
    <message id="music_pause">
        <source>music_pause</source>
        <translation>暂停音乐</translation>
    </message>
    <message id="music_play">
        <source>music_play</source>
        <translation>播放音乐</translation>
    </message>
    <message id="music_stop">
        <source>music_stop</source>
        <translation>停止音乐</translation>
    </message>
    <message id="music_switch">
        <source>music_switch</source>
        <translation>运行时播放音乐</translation>
    </message>
    <message id="no_changes">
        <source>no_changes</source>
        <translation>（无变化）</translation>
    </message>
    <message id="normal_mode">
        <source>normal_mode</source>
        <translation>普通模式</translation>
    </message>
    <message id="open_action">
        <source>open_action</source>
        <translation>打开文件</translation>
    </message>
    <message id="operation_fail">
        <source>operation_fail</source>
        <translation>串口已打开，无法执行此操作。请先关闭串口。</translation>
    </message>
    <message id="outward">
        <source>outward</source>
        <translation>外</translation>
    </message>
    <message id="over_heat">
        <source>over_heat</source>
        <translation>过温</translation>
    </message>
    <message id="over_position">
        <source>over_position</source>
        <translation>堵转</translation>
    </message>
    <message id="over_voltage">
        <source>over_voltage</source>
        <translation>过压</translation>
    </message>
    <message id="paste_no_actions">
        <source>paste_no_actions</source>
        <translation>剪贴板中没有可粘贴的动作。请先从电子表格复制含有 number、time、ID:1 … 列的行。</translation>
    </message>
    <message id="paste_refused">
        <source>paste_refused</source>
        <translation>未粘贴任何内容。%1</translation>
    </message>
    <message id="paste_text">
        <source>paste_text</source>
        <translation>将文本粘贴为新动作</translation>
    </message>
    <message id="play_action">
        <source>play_action</source>
        <translation>播放动作 %1</translation>
    </message>
    <message id="play_music">
        <source>play_music</source>
        <translation>音乐</translation>
    </message>
    <message id="position">
        <source>position</source>
        <translation>位置</translation>
    </message>
    <message id="position_field">
        <source>position_field</source>
        <translation>位置输入框</translation>
    </message>
    <message id="position_slider">
        <source>position_slider</source>
        <translation>位置滑块</translation>
    </message>
    <message id="progress">
        <source>progress</source>
        <translation>正在下载…</translation>
    </message>
    <message id="quit_save_during_run">
        <source>quit_save_during_run</source>
        <translation>“%1”中的动作正在联机运行，无法保存。请先停止运行，再退出。</translation>
    </message>
    <message id="quit_unsaved_both">
        <source>quit_unsaved_both</source>
        <translation>“%1”和“%2”中的动作尚未保存。退出 Calyxor 前要保存吗？</translation>
    </message>
    <message id="quit_unsaved_one">
        <source>quit_unsaved_one</source>
        <translation>“%1”中的动作尚未保存。退出 Calyxor 前要保存吗？</translation>
    </message>
    <message id="ravik_dir_back">
        <source>ravik_dir_back</source>
        <translation>后</translation>
    </message>
    <message id="ravik_dir_front">
        <source>ravik_dir_front</source>
        <translation>前</translation>
    </message>
    <message id="ravik_dir_in">
        <source>ravik_dir_in</source>
        <translation>内</translation>
    </message>
    <message id="ravik_dir_out">
        <source>ravik_dir_out</source>
        <translation>外</translation>
    </message>
    <message id="read">
        <source>read</source>
        <translation>读取</translation>
    </message>
    <message id="read_angle">
        <source>read_angle</source>
        <translation>读取位置</translation>
    </message>
    <message id="read_angle_erro">
        <source>read_angle_erro</source>
        <translation>以下舵机未能读取位置：</translation>
    </message>
    <message id="read_dev_erro">
        <source>read_dev_erro</source>
        <translation>以下舵机未能读取偏差：</translation>
    </message>
    <message id="read_dev_first">
        <source>read_dev_first</source>
        <translation>调整前要先读取舵机的偏差吗？</translation>
    </message>
    <message id="read_dev_tips">
        <source>read_dev_tips</source>
        <translation>读取已显示舵机的偏差。</translation>
    </message>
    <message id="read_deviation">
        <source>read_deviation</source>
        <translation>读取偏差</translation>
    </message>
    <message id="read_status">
        <source>read_status</source>
        <translation>舵机状态</translation>
    </message>
    <message id="read_success">
        <source>read_success</source>
        <translation>读取成功。</translation>
    </message>
    <message id="read_timeout">
        <source>read_timeout</source>
        <translation>读取舵机数据超时。</translation>
    </message>
    <message id="redo">
        <source>redo</source>
        <translation>重做</translation>
    </message>
    <message id="replace_deviation">
        <source>replace_deviation</source>
        <translation>读取的偏差将替换当前显示的偏差，是否继续？</translation>
    </message>
    <message id="reset_dev_tips">
        <source>reset_dev_tips</source>
        <translation>将所有舵机的偏差显示为 0，不会发送给舵机。</translation>
    </message>
    <message id="reset_deviation">
        <source>reset_deviation</source>
        <translation>偏差归零</translation>
    </message>
    <message id="reset_servo">
        <source>reset_servo</source>
        <translation>舵机复位</translation>
    </message>
    <message id="rest_icon">
        <source>rest_icon</source>
        <translation>重置布局</translation>
    </message>
    <message id="run_action">
        <source>run_action</source>
        <translation>运行动作组</translation>
    </message>
    <message id="run_online">
        <source>run_online</source>
        <translation>在线运行</translation>
    </message>
    <message id="run_over">
        <source>run_over</source>
        <translation>运行结束。</translation>
    </message>
    <message id="save_action">
        <source>save_action</source>
        <translation>保存文件</translation>
    </message>
    <message id="save_dev_tips">
        <source>save_dev_tips</source>
        <translation>将当前偏差永久保存到已显示的舵机中。</translation>
    </message>
    <message id="save_file_tips">
        <source>save_file_tips</source>
        <translation>别忘了保存动作！</translation>
    </message>
    <message id="select_all">
        <source>select_all</source>
        <translation>全选</translation>
    </message>
    <message id="select_none">
        <source>select_none</source>
        <translation>全不选</translation>
    </message>
    <message id="send_fail">
        <source>send_fail</source>
        <translation>命令无法发送到控制板，请检查 USB 连接。</translation>
    </message>
    <message id="serial_open_failed">
        <source>serial_open_failed</source>
        <translation>无法打开串口 %1（%2）。请确认没有其他程序正在使用该串口，并且您的用户属于 dialout 组，然后重试。</translation>
    </message>
    <message id="servo_adjust">
        <source>servo_adjust</source>
        <translation>舵机调试</translation>
    </message>
    <message id="servo_deviation">
        <source>servo_deviation</source>
        <translation>舵机偏差</translation>
    </message>
    <message id="servo_id_change_confirm">
        <source>servo_id_change_confirm</source>
        <translation>总线上的舵机 ID 为 %1。要将其改为 %2 吗？之后它只响应新的 ID。</translation>
    </message>
    <message id="servo_id_invalid">
        <source>servo_id_invalid</source>
        <translation>舵机 ID 必须是 1 到 40 之间的整数。未写入任何设置。</translation>
    </message>
    <message id="servo_limits_invalid">
        <source>servo_limits_invalid</source>
        <translation>每个最小值必须小于其最大值，并在滑块范围内（角度 0–1000，电压 4.5–14.0 V，温度 50–100 ℃）。未写入任何设置。</translation>
    </message>
    <message id="servo_mode">
        <source>servo_mode</source>
        <translation>舵机模式</translation>
    </message>
    <message id="servo_panel">
        <source>servo_panel</source>
        <translation>舵机</translation>
    </message>
    <message id="servo_test">
        <source>servo_test</source>
        <translation>舵机测试</translation>
    </message>
    <message id="set">
        <source>set</source>
        <translation>写入</translation>
    </message>
    <message id="set_complete">
        <source>set_complete</source>
        <translation>设置已写入</translation>
    </message>
    <message id="set_failed">
        <source>set_failed</source>
        <translation>舵机未确认设置：回读的数值不同，或没有应答。请读取舵机后重试。</translation>
    </message>
    <message id="settings">
        <source>settings</source>
        <translation>正在写入设置…</translation>
    </message>
    <message id="sheet_bad_cell">
        <source>sheet_bad_cell</source>
        <translation>第 %1 行，第 %2 列（%3）：%4。</translation>
    </message>
    <message id="sheet_bad_row">
        <source>sheet_bad_row</source>
        <translation>第 %1 行：%2。</translation>
    </message>
    <message id="sheet_file_empty">
        <source>sheet_file_empty</source>
        <translation>%1 中没有动作。</translation>
    </message>
    <message id="sheet_file_not_saved">
        <source>sheet_file_not_saved</source>
        <translation>%1 未保存：电子表格无法原样保存这些动作（有时间或位置超出表格允许的范围）。请改存为动作文件（.rob）。</translation>
    </message>
    <message id="sheet_file_not_text">
        <source>sheet_file_not_text</source>
        <translation>未打开 %1：第 %2 行不是有效的 %3 文本。</translation>
    </message>
    <message id="sheet_file_refused">
        <source>sheet_file_refused</source>
        <translation>未打开 %1。%2</translation>
    </message>
    <message id="sheet_file_unreadable">
        <source>sheet_file_unreadable</source>
        <translation>无法将 %1 作为电子表格读取：文件无法打开、过长或不是文本。</translation>
    </message>
    <message id="sheet_reason_bad_position">
        <source>sheet_reason_bad_position</source>
        <translation>“%1”不是位置：请填写 0 到 1000 的整数</translation>
    </message>
    <message id="sheet_reason_bad_time">
        <source>sheet_reason_bad_time</source>
        <translation>“%1”不是时间：请填写整数毫秒，例如 1000</translation>
    </message>
    <message id="sheet_reason_missing_position">
        <source>sheet_reason_missing_position</source>
        <translation>机器人的每个舵机都需要位置</translation>
    </message>
    <message id="sheet_reason_missing_time">
        <source>sheet_reason_missing_time</source>
        <translation>缺少时间</translation>
    </message>
    <message id="sheet_reason_no_servo">
        <source>sheet_reason_no_servo</source>
        <translation>该动作没有给任何舵机位置</translation>
    </message>
    <message id="sheet_reason_quotes">
        <source>sheet_reason_quotes</source>
        <translation>以引号开始的单元格必须以引号结束</translation>
    </message>
    <message id="sheet_reason_too_long">
        <source>sheet_reason_too_long</source>
        <translation>文本太长：一个列表最多 %1 个动作、%2 MiB 文本。</translation>
    </message>
    <message id="sheet_reason_too_many_cells">
        <source>sheet_reason_too_many_cells</source>
        <translation>该行的单元格多于列表的列数（%1）</translation>
    </message>
    <message id="sheet_reason_wrong_header">
        <source>sheet_reason_wrong_header</source>
        <translation>标题行必须依次为 number、time、ID:1、ID:2 等，列表的每个舵机一列</translation>
    </message>
    <message id="show_changes_only">
        <source>show_changes_only</source>
        <translation>仅显示变化</translation>
    </message>
    <message id="single_erase">
        <source>single_erase</source>
        <translation>擦除动作组</translation>
    </message>
    <message id="single_servo_tips">
        <source>single_servo_tips</source>
        <translation>使用本工具时，控制板上只能连接一个舵机。</translation>
    </message>
    <message id="soft_start">
        <source>soft_start</source>
        <translation>柔和启动</translation>
    </message>
    <message id="soft_start_notice">
        <source>soft_start_notice</source>
        <translation>柔和启动：第一步用时 %1 毫秒而不是 %2 毫秒，使舵机转速不超过每秒 %3 个单位。</translation>
    </message>
    <message id="soft_start_off">
        <source>soft_start_off</source>
        <translation>关闭：第一步按其自身时间</translation>
    </message>
    <message id="soft_start_speed">
        <source>soft_start_speed</source>
        <translation>每秒最多 %1 个单位</translation>
    </message>
    <message id="soft_start_unread">
        <source>soft_start_unread</source>
        <translation>柔和启动：无法读取舵机位置，因此第一步用时 %1 毫秒而不是 %2 毫秒（按每秒 %3 个单位走完全程）。</translation>
    </message>
    <message id="speed">
        <source>speed</source>
        <translation>速度</translation>
    </message>
    <message id="speed_field">
        <source>speed_field</source>
        <translation>速度输入框</translation>
    </message>
    <message id="speed_slider">
        <source>speed_slider</source>
        <translation>速度滑块</translation>
    </message>
    <message id="status_icon_open">
        <source>status_icon_open</source>
        <translation>打开</translation>
    </message>
    <message id="status_icon_quit">
        <source>status_icon_quit</source>
        <translation>退出</translation>
    </message>
    <message id="status_icon_running">
        <source>status_icon_running</source>
        <translation>Calyxor 正在运行。点击打开窗口。</translation>
    </message>
    <message id="stop">
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message id="stop_run">
        <source>stop_run</source>
        <translation>控制板未连接，运行已停止。</translation>
    </message>
    <message id="stop_running">
        <source>stop_running</source>
        <translation>停止运行</translation>
    </message>
    <message id="temperature">
        <source>temperature</source>
        <translation>温度上限</translation>
    </message>
    <message id="time">
        <source>time</source>
        <translation>时间（毫秒）</translation>
    </message>
    <message id="time_field">
        <source>time_field</source>
        <translation>时间（毫秒）输入框</translation>
    </message>
    <message id="time_slider">
        <source>time_slider</source>
        <translation>时间（毫秒）滑块</translation>
    </message>
    <message id="tip_with_key">
        <source>tip_with_key</source>
        <translation>%1（%2）</translation>
    </message>
    <message id="total_time">
        <source>total_time</source>
        <translation>总时间</translation>
    </message>
    <message id="undo">
        <source>undo</source>
        <translation>撤销</translation>
    </message>
    <message id="update_action">
        <source>update_action</source>
        <translation>更新动作</translation>
    </message>
    <message id="usb_no_access">
        <source>usb_no_access</source>
        <translation>已连接控制板，但无法打开（%1）。请把 Calyxor 的 packaging 文件夹中的 udev 规则 70-calyxor.rules 安装到 /etc/udev/rules.d，然后拔下控制板再重新插上。</translation>
    </message>
    <message id="usb_unusable">
        <source>usb_unusable</source>
        <translation>USB 无法访问</translation>
    </message>
    <message id="voltage">
        <source>voltage</source>
        <translation>电压范围</translation>
    </message>
    <message id="voltage_max">
        <source>voltage_max</source>
        <translation>最高电压</translation>
    </message>
    <message id="voltage_min">
        <source>voltage_min</source>
        <translation>最低电压</translation>
    </message>
    <message id="wait_timeout">
        <source>wait_timeout</source>
        <translation>等待控制板响应超时。</translation>
    </message>
    <message id="was connected to your Mac.">
        <source>was connected to your Mac.</source>
        <translation>已连接到您的电脑。</translation>
    </message>
    <message id="was disconnected from your Mac.">
        <source>was disconnected from your Mac.</source>
        <translation>已从您的电脑断开。</translation>
    </message>
    <message id="wire_connect">
        <source>wire_connect</source>
        <translation>USB 已连接</translation>
    </message>
    <message id="wire_disconnect">
        <source>wire_disconnect</source>
        <translation>USB 未连接</translation>
    </message>
    <message id="wireless_connect">
        <source>wireless_connect</source>
        <translation>无线连接</translation>
    </message>
    <message id="wireless_disconnect">
        <source>wireless_disconnect</source>
        <translation>断开无线</translation>
    </message>
    <message id="zoom_window">
        <source>zoom_window</source>
        <translation>缩放窗口</translation>
    </message>
    <message id="串口 %@ 已从您的电脑断开。">
        <source>串口 %@ 已从您的电脑断开。</source>
        <translation>串口设备 %@ 已从您的电脑断开。</translation>
    </message>
    <message id="串口 %@ 已连接到您的电脑。">
        <source>串口 %@ 已连接到您的电脑。</source>
        <translation>串口设备 %@ 已连接到您的电脑。</translation>
    </message>
</context>
</TS>
