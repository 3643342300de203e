<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Application</name>
    <message>
        <source>Registering META types ...</source>
        <translation>正在注册元类型 ...</translation>
    </message>
    <message>
        <source>Loading JSON objects ...</source>
        <translation>正在加载 JSON 对象 ...</translation>
    </message>
</context>
<context>
    <name>CycleMeasure</name>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Measuring</source>
        <translation>测量中</translation>
    </message>
</context>
<context>
    <name>GcfgDataInteg</name>
    <message>
        <source>Integ is in progress now.
Do you want to disconnect?</source>
        <translation>积分正在进行。
是否断开连接？</translation>
    </message>
    <message>
        <source>Integ is in progress now.
Do you want to exit?</source>
        <translation>积分正在进行。
是否退出？</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>GcfgDataWaveOperation</name>
    <message>
        <source>Expression is invalid</source>
        <translation>表达式无效</translation>
    </message>
</context>
<context>
    <name>GcfgDataLVRT</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>LVRT only supports network connection!</source>
        <translation>LVRT 仅支持网络连接！</translation>
    </message>
</context>
<context>
    <name>Label</name>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>LoadDialog</name>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>File Manager</source>
        <translation>文件管理</translation>
    </message>
    <message>
        <source>Screen Shot</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Peak
Over</source>
        <translation>峰值
超限</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>比例</translation>
    </message>
    <message>
        <source>Line Filter</source>
        <translation>线路滤波</translation>
    </message>
    <message>
        <source>AVG</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Freq Filter</source>
        <translation>频率滤波</translation>
    </message>
    <message>
        <source>Integration</source>
        <translation>积分</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>End</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>速率</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>单次</translation>
    </message>
    <message>
        <source>Integ</source>
        <translation>积分</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Indep</source>
        <translation>独立</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>Vector</source>
        <translation>矢量</translation>
    </message>
    <message>
        <source>Bar</source>
        <translation>棒图</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>趋势</translation>
    </message>
    <message>
        <source>IEC Hrm</source>
        <translation>IEC谐波</translation>
    </message>
    <message>
        <source>FFT</source>
        <translation>FFT</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>闪变</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Exit the Zento Viewer?</source>
        <translation>是否退出 Zento Viewer？</translation>
    </message>
</context>
<context>
    <name>MeasureWidget</name>
    <message>
        <source>User-Defined Function</source>
        <translation>用户自定义函数</translation>
    </message>
    <message>
        <source>Formula</source>
        <translation>公式</translation>
    </message>
    <message>
        <source>Wiring</source>
        <translation>接线</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Update Rate</source>
        <translation>更新率</translation>
    </message>
    <message>
        <source>Harmonic Setting</source>
        <translation>谐波设置</translation>
    </message>
    <message>
        <source>Range Config</source>
        <translation>量程配置</translation>
    </message>
    <message>
        <source>Sync Measure</source>
        <translation>同步测量</translation>
    </message>
</context>
<context>
    <name>MeasureWindows</name>
    <message>
        <source>Hold</source>
        <translation>保持</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
<context>
    <name>MessageBoxInfo</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>OtherWidget</name>
    <message>
        <source>otherWidget</source>
        <translation>更多功能</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>电机</translation>
    </message>
    <message>
        <source>Raw Data</source>
        <translation>原始数据</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>周期</translation>
    </message>
    <message>
        <source>X-Y View</source>
        <translation>X-Y 视图</translation>
    </message>
    <message>
        <source>LVRT</source>
        <translation>LVRT</translation>
    </message>
    <message>
        <source>M/S</source>
        <translation>主/从</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>回放</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Wave Setting</source>
        <translation>波形设置</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>光标</translation>
    </message>
</context>
<context>
    <name>ShellCommunication</name>
    <message>
        <source>Socket Error</source>
        <translation>套接字错误</translation>
    </message>
</context>
<context>
    <name>SystemInfo</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>T830Object</name>
    <message>
        <source>Board card is empty!</source>
        <translation>板卡为空！</translation>
    </message>
    <message>
        <source>version mismatch</source>
        <translation>版本不匹配</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Continuing the connection causes auto print to stop, do you want to continue?</source>
        <translation>继续连接将停止自动打印，是否继续？</translation>
    </message>
    <message>
        <source>Continuing the connection causes master-slave to disconnect, do you want to continue?</source>
        <translation>继续连接将断开主从连接，是否继续？</translation>
    </message>
    <message>
        <source>RawData is starting,Connection failed</source>
        <translation>原始数据存储正在进行，连接失败</translation>
    </message>
</context>
<context>
    <name>UserDefEvent</name>
    <message>
        <source>No Expression</source>
        <translation>无表达式</translation>
    </message>
</context>
<context>
    <name>View</name>
    <message>
        <source>Form</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>光标</translation>
    </message>
    <message>
        <source>User-Defined Function</source>
        <translation>用户自定义函数</translation>
    </message>
    <message>
        <source>Formula</source>
        <translation>公式</translation>
    </message>
    <message>
        <source>Wiring</source>
        <translation>接线</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Update Rate</source>
        <translation>更新率</translation>
    </message>
    <message>
        <source>Harmonic Setting</source>
        <translation>谐波设置</translation>
    </message>
    <message>
        <source>Range Config</source>
        <translation>量程配置</translation>
    </message>
    <message>
        <source>Sync Measure</source>
        <translation>同步测量</translation>
    </message>
</context>
<context>
    <name>connectwidgetForm</name>
    <message>
        <source>Connection Setting</source>
        <translation>连接设置</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>GPIB</source>
        <translation>GPIB</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Device 1</source>
        <translation>设备 1</translation>
    </message>
    <message>
        <source>          IP</source>
        <translation>          IP</translation>
    </message>
    <message>
        <source>      GPIB Address</source>
        <translation>      GPIB 地址</translation>
    </message>
    <message>
        <source>       Product ID</source>
        <translation>       产品 ID</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Please enter a complete IP address, for example 192.168.1.10.</source>
        <translation>请输入完整的 IP 地址，例如 192.168.1.10。</translation>
    </message>
    <message>
        <source>Please enter a GPIB address from 1 to 30.</source>
        <translation>请输入 1 到 30 之间的 GPIB 地址。</translation>
    </message>
    <message>
        <source>Please enter the product ID.</source>
        <translation>请输入产品 ID。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>连接失败</translation>
    </message>
</context>
<context>
    <name>waveCursor</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>光标</translation>
    </message>
    <message>
        <source>C1+Wave</source>
        <translation>C1+ 波形</translation>
    </message>
    <message>
        <source>C1+Position</source>
        <translation>C1+ 位置</translation>
    </message>
    <message>
        <source>C2xWave</source>
        <translation>C2x 波形</translation>
    </message>
    <message>
        <source>C2xPosition</source>
        <translation>C2x 位置</translation>
    </message>
    <message>
        <source>Linkage</source>
        <translation>联动</translation>
    </message>
</context>
<context>
    <name>waveForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Screen Split</source>
        <translation>分屏</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>单屏</translation>
    </message>
    <message>
        <source>Dual</source>
        <translation>双屏</translation>
    </message>
    <message>
        <source>Trisection</source>
        <translation>三分屏</translation>
    </message>
    <message>
        <source>Quartered</source>
        <translation>四分屏</translation>
    </message>
    <message>
        <source>Fifth</source>
        <translation>五分屏</translation>
    </message>
    <message>
        <source>Sixth</source>
        <translation>六分屏</translation>
    </message>
    <message>
        <source>Time/Div</source>
        <translation>时间/格</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>Trigger Source</source>
        <translation>触发源</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>电平</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Display Setting</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <source>Wave Label</source>
        <translation>波形标签</translation>
    </message>
    <message>
        <source>Scale Value</source>
        <translation>刻度值</translation>
    </message>
    <message>
        <source>Interpolate</source>
        <translation>插值</translation>
    </message>
    <message>
        <source>Graticule</source>
        <translation>刻度线</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>刻度</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Wave Mapping</source>
        <translation>波形映射</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Define</source>
        <translation>自定义</translation>
    </message>
</context>
<context>
    <name>waveItem</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Waveform operation</source>
        <translation>波形运算</translation>
    </message>
    <message>
        <source>Formula 1</source>
        <translation>公式 1</translation>
    </message>
    <message>
        <source>Formula 2</source>
        <translation>公式 2</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>表达式</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>量程</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Range/Div</source>
        <translation>量程/格</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>常数</translation>
    </message>
</context>
<context>
    <name>waveSetting</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>syncMeasureWidget</name>
    <message>
        <source>Master</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>从机</translation>
    </message>
    <message>
        <source>Please ensure that the update rate is the same before synchronizing measurement.</source>
        <translation>同步测量前请确保更新率一致。</translation>
    </message>
</context>
<context>
    <name>updateRate</name>
    <message>
        <source>UpdateRate</source>
        <translation>更新率</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Update rate</source>
        <translation>更新率</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
</context>
<context>
    <name>RangeConfigWidget</name>
    <message>
        <source>Config type</source>
        <translation>配置类型</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>电流</translation>
    </message>
    <message>
        <source>External Sensor</source>
        <translation>外部传感器</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>量程</translation>
    </message>
    <message>
        <source>Peak Over Jump</source>
        <translation>峰值超量程跳转</translation>
    </message>
</context>
<context>
    <name>userdefinefunction</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>表达式</translation>
    </message>
</context>
</TS>
