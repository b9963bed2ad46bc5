#pragma once
// A project of the kernel's end-to-end tests: a double on the simulated device with a delayed
// high alarm (500, code 11, 300 ms), and on the scripted driver a switch with an alarm on
// (code 21), an int and a writable double "setpoint" (device range a tenth of the configured).

namespace kivtest {

inline const char* const kProjectDictionary = R"(dict{ '名称'='站' '基准采样间隔'=50
    variabledefine{ '变量名'='temp' '变量类型'='I/O实数' '读写属性'='只读' '采样间隔'=100
        '最小值'=0 '最大值'=1000 '最小原始值'=0 '最大原始值'=100
        '连接设备'='devices.sim' device{ }
        warning{ '报警类别'=1 '报警限'{ '高界限值'=500 '高报警故障编号'=11 '高限延时时间'=300 } } }
    variabledefine{ '变量名'='flag' '变量类型'='I/O离散' '读写属性'='只读' '采样间隔'=50
        '连接设备'='devices.plc' device{ }
        warning{ '报警类别'=4 '开关量报警'{ '开通报警故障编号'=21 } } }
    variabledefine{ '变量名'='count' '变量类型'='I/O整数' '读写属性'='只读' '采样间隔'=50
        '最小值'=0 '最大值'=1000 '最小原始值'=0 '最大原始值'=100
        '连接设备'='devices.plc' device{ } }
    variabledefine{ '变量名'='setpoint' '变量类型'='I/O实数' '读写属性'='读写' '采样间隔'=50
        '最小值'=0 '最大值'=1000 '最小原始值'=0 '最大原始值'=100
        '连接设备'='devices.plc' device{ } } })";

inline const char* const kProjectDevices = R"(devices{
    sim{ '驱动工业件'='kiv.dkmkernel.SimulateDevice' }
    plc{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' configure{
        sample{ variable='flag' at=300 value=true }
        sample{ variable='count' at=350 int32 value=7 }
        sample{ variable='flag' at=1200 value=false } } } })";

}  // namespace kivtest
