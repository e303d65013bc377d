<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>zelu::gui::AddTextDialog</name>
    <message>
        <source> 批量添加文字 </source>
        <translation> Batch - Add Text </translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Strike-out</translation>
    </message>
    <message>
        <source>平滑文字</source>
        <translation>Smooth text</translation>
    </message>
    <message>
        <source>透明</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>旋转</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>空心字</source>
        <translation>Hollow text</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>批量添加文字</source>
        <translation>Batch add text</translation>
    </message>
    <message>
        <source>插入内容</source>
        <translation>Insert item</translation>
    </message>
    <message>
        <source>文字内容</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>居中对齐</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>竖排，从左起</source>
        <translation>Vertical, from the left</translation>
    </message>
    <message>
        <source>竖排，从右起</source>
        <translation>Vertical, from the right</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>水平偏移</source>
        <translation>Horizontal offset</translation>
    </message>
    <message>
        <source>垂直偏移</source>
        <translation>Vertical offset</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>度</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>阴影水平偏移</source>
        <translation>Shadow horizontal offset</translation>
    </message>
    <message>
        <source>阴影垂直偏移</source>
        <translation>Shadow vertical offset</translation>
    </message>
</context>
<context>
    <name>zelu::gui::AdvancedDialog</name>
    <message>
        <source>差</source>
        <translation>Poor</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>Fair</translation>
    </message>
    <message>
        <source>好</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>很好</source>
        <translation>Very good</translation>
    </message>
    <message>
        <source>最佳</source>
        <translation>Best</translation>
    </message>
    <message>
        <source> 批量处理 - 高级设置 </source>
        <translation> Batch - Advanced settings </translation>
    </message>
    <message>
        <source>图片统一保存为JPEG格式</source>
        <translation>Save every picture as JPEG</translation>
    </message>
    <message>
        <source>保存时保持原始文件的更改时间</source>
        <translation>Keep the original file&apos;s modification time</translation>
    </message>
    <message>
        <source>保留照片的EXIF信息</source>
        <translation>Keep the photos&apos; EXIF data</translation>
    </message>
    <message>
        <source>缩小JPEG时按需快速解码</source>
        <translation>Decode JPEGs faster at a smaller scale when shrinking</translation>
    </message>
    <message>
        <source>快速缩放</source>
        <translation>Fast resize</translation>
    </message>
    <message>
        <source>高质量缩放</source>
        <translation>High-quality resize</translation>
    </message>
    <message>
        <source>文件重名时保存</source>
        <translation>When a file of that name exists</translation>
    </message>
    <message>
        <source>流水号备份保存</source>
        <translation>Save with a serial number</translation>
    </message>
    <message>
        <source>询问保存方式</source>
        <translation>Ask what to do</translation>
    </message>
    <message>
        <source>保存质量：</source>
        <translation>Save quality:</translation>
    </message>
    <message>
        <source>缩放算法：</source>
        <translation>Resize method:</translation>
    </message>
</context>
<context>
    <name>zelu::gui::CombineDialog</name>
    <message>
        <source> 批量组合处理 </source>
        <translation> Batch combination </translation>
    </message>
    <message>
        <source>批量组合处理</source>
        <translation>Batch combination</translation>
    </message>
    <message>
        <source>常用</source>
        <translation>Common</translation>
    </message>
    <message>
        <source>数码后期</source>
        <translation>Photo finishing</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>选择方案</source>
        <translation>Schemes</translation>
    </message>
    <message>
        <source>保存方案</source>
        <translation>Save scheme</translation>
    </message>
    <message>
        <source>动作列表 (按顺序执行打勾选取动作)</source>
        <translation>Actions (the ticked ones run in this order)</translation>
    </message>
    <message>
        <source>动作名称</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>全部删除</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>一个组合方案中只能加入一个“%1”动作！</source>
        <translation>A scheme can hold only one “%1” action!</translation>
    </message>
    <message>
        <source>当前动作已更改，是否继续打开选择方案？</source>
        <translation>The actions have changed. Open the chosen scheme anyway?</translation>
    </message>
    <message>
        <source>还没有设置批量处理动作！</source>
        <translation>There are no actions to save yet!</translation>
    </message>
    <message>
        <source>请输入批量处理的方案名称：</source>
        <translation>Name of the scheme:</translation>
    </message>
    <message>
        <source>方案名称不能含有“/”！</source>
        <translation>A scheme name cannot hold “/”!</translation>
    </message>
    <message>
        <source>该方案已存在，请确定是否覆盖？</source>
        <translation>This scheme exists already. Replace it?</translation>
    </message>
    <message>
        <source>方案无法保存：%1</source>
        <translation>The scheme cannot be saved: %1</translation>
    </message>
</context>
<context>
    <name>zelu::gui::CompressDialog</name>
    <message>
        <source>较长边</source>
        <translation>longer side</translation>
    </message>
    <message>
        <source>较短边</source>
        <translation>shorter side</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>height</translation>
    </message>
    <message>
        <source> 批量处理 - 缩放尺寸 </source>
        <translation> Batch - Resize </translation>
    </message>
    <message>
        <source> 批量处理 - 压缩 </source>
        <translation> Batch - Compress </translation>
    </message>
    <message>
        <source>JPEG 转换文件限制</source>
        <translation>JPEG file size limit</translation>
    </message>
    <message>
        <source>不超过</source>
        <translation>At most</translation>
    </message>
    <message>
        <source>按比例调整</source>
        <translation>Scale by</translation>
    </message>
    <message>
        <source>自定义（可能变形）</source>
        <translation>Custom (may distort)</translation>
    </message>
    <message>
        <source>保存质量</source>
        <translation>Save quality</translation>
    </message>
</context>
<context>
    <name>zelu::gui::ConvertDialog</name>
    <message>
        <source> 批量处理 - 转换格式 </source>
        <translation> Batch - Convert format </translation>
    </message>
    <message>
        <source>输出格式：</source>
        <translation>Output format:</translation>
    </message>
    <message>
        <source>批量转换格式</source>
        <translation>Batch format conversion</translation>
    </message>
</context>
<context>
    <name>zelu::gui::DialogControls</name>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>zelu::gui::ExplorerRows</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>修改日期</source>
        <translation>Date modified</translation>
    </message>
    <message>
        <source>%1 文件</source>
        <translation>%1 file</translation>
    </message>
</context>
<context>
    <name>zelu::gui::ExplorerView</name>
    <message>
        <source>无法读取：%1</source>
        <translation>Cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>zelu::gui::ExtraOptionsDialog</name>
    <message>
        <source> 批量处理 - %1 </source>
        <translation> Batch - %1 </translation>
    </message>
    <message>
        <source>选取</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>限制大小</source>
        <translation>Size limit</translation>
    </message>
    <message>
        <source>白平衡</source>
        <translation>White balance</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Automatic white balance</translation>
    </message>
    <message>
        <source>自动白平衡++</source>
        <translation>Automatic white balance++</translation>
    </message>
    <message>
        <source>指定白平衡</source>
        <translation>Chosen white</translation>
    </message>
</context>
<context>
    <name>zelu::gui::FileSelectDialog</name>
    <message>
        <source>文件选择 -- 选择框中打勾的文件为选中文件</source>
        <translation>Choose files -- ticked files are chosen</translation>
    </message>
    <message>
        <source>文件选择</source>
        <translation>Choose files</translation>
    </message>
    <message>
        <source>桌面</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>我的电脑</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>网上邻居</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>本地相册</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>我的分区</source>
        <translation>My zones</translation>
    </message>
    <message>
        <source>屏幕捕捉区</source>
        <translation>Screen captures</translation>
    </message>
    <message>
        <source>图标/位图提取区</source>
        <translation>Icons and bitmaps</translation>
    </message>
    <message>
        <source>图像导入区</source>
        <translation>Imported pictures</translation>
    </message>
    <message>
        <source>查看方式</source>
        <translation>View</translation>
    </message>
    <message>
        <source>缩略图</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>简单缩略图</source>
        <translation>Small thumbnails</translation>
    </message>
    <message>
        <source>详细资料</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>文件类型：</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Tick all</translation>
    </message>
    <message>
        <source>全部不选</source>
        <translation>Tick none</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>选择文件：%1 个</source>
        <translation>Chosen: %1</translation>
    </message>
    <message>
        <source>请至少选择一个文件！</source>
        <translation>Please choose at least one file.</translation>
    </message>
</context>
<context>
    <name>zelu::gui::MainWindow</name>
    <message>
        <source>产品目录</source>
        <translation>Products</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <source>查看方式</source>
        <translation>View</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>更名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>相框</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>组合处理</source>
        <translation>Combine</translation>
    </message>
    <message>
        <source>多个操作组合处理</source>
        <translation>Several actions combined</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>退出批量处理</source>
        <translation>Leave the batch processor</translation>
    </message>
    <message>
        <source>简单缩略图</source>
        <translation>Small thumbnails</translation>
    </message>
    <message>
        <source>缩略图</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>详细资料</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>处理后图片保存到原图文件夹</source>
        <translation>Save results beside the originals</translation>
    </message>
    <message>
        <source>处理后图片保存到指定文件夹</source>
        <translation>Save results into this folder</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>批量更名只修改原文件名，不做另存操作</source>
        <translation>Bulk rename renames the originals and saves no copies</translation>
    </message>
    <message>
        <source>
（使用默认设置）</source>
        <translation>
(using the default settings)</translation>
    </message>
    <message>
        <source>设置无法保存：</source>
        <translation>The settings cannot be saved: </translation>
    </message>
    <message>
        <source>选择图片存放文件夹：</source>
        <translation>Choose the folder for the results:</translation>
    </message>
    <message>
        <source>请选择准备处理的图片！</source>
        <translation>Please choose the pictures to process.</translation>
    </message>
    <message>
        <source>请选择需要保存的指定文件夹！</source>
        <translation>Please choose the folder to save into.</translation>
    </message>
    <message>
        <source>正在处理图片，确定中断并退出吗？</source>
        <translation>Pictures are being processed. Stop and exit?</translation>
    </message>
</context>
<context>
    <name>zelu::gui::MessageBoxes</name>
    <message>
        <source>Zelu 消息</source>
        <translation>Zelu message</translation>
    </message>
    <message>
        <source>Zelu批量处理专家</source>
        <translation>Zelu Batch</translation>
    </message>
</context>
<context>
    <name>zelu::gui::OverwritePrompt</name>
    <message>
        <source>覆盖</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>全部覆盖</source>
        <translation>Overwrite all</translation>
    </message>
    <message>
        <source>略过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>全部略过</source>
        <translation>Skip all</translation>
    </message>
    <message>
        <source>备份</source>
        <translation>Keep both</translation>
    </message>
    <message>
        <source>全部备份</source>
        <translation>Keep both for all</translation>
    </message>
    <message>
        <source>覆盖文件：</source>
        <translation>Overwrite file: </translation>
    </message>
    <message>
        <source>使用的源文件：</source>
        <translation>Source file used: </translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>提示：选择“覆盖”将丢失原有图片，并不可恢复</source>
        <translation>Note: &quot;Overwrite&quot; loses the existing picture for good.</translation>
    </message>
</context>
<context>
    <name>zelu::gui::PictureLists</name>
    <message>
        <source>待处理图片<byte value="xd"/>
%1 张</source>
        <translation>To process<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>可选择图片<byte value="xd"/>
%1 张</source>
        <translation>In this folder<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>去除选中</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>从待处理列表去除选中图片</source>
        <translation>Remove the selected pictures from the list</translation>
    </message>
    <message>
        <source>清空列表</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>将待处理列表清空</source>
        <translation>Empty the list of pictures to process</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Tick all</translation>
    </message>
    <message>
        <source>全选该目录下图片</source>
        <translation>Tick this folder&apos;s pictures</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Tick none</translation>
    </message>
    <message>
        <source>该目录下图片全部不选</source>
        <translation>Untick this folder&apos;s pictures</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>该目录下图片全部反选</source>
        <translation>Invert the ticks of this folder&apos;s pictures</translation>
    </message>
</context>
<context>
    <name>zelu::gui::PositionPicture</name>
    <message>
        <source>左上角</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>中上</source>
        <translation>Top centre</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>左中</source>
        <translation>Middle left</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>右中</source>
        <translation>Middle right</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>中下</source>
        <translation>Bottom centre</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>Bottom right</translation>
    </message>
</context>
<context>
    <name>zelu::gui::ProgressPanel</name>
    <message>
        <source>中断处理</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>批量处理操作：%1 个   处理图片数：%2 个</source>
        <translation>Actions: %1   Pictures: %2</translation>
    </message>
    <message>
        <source>当前正在进行：批量处理</source>
        <translation>Now: batch processing</translation>
    </message>
    <message>
        <source>整体进度：0%</source>
        <translation>Overall progress: 0%</translation>
    </message>
    <message>
        <source>整体进度：%1%</source>
        <translation>Overall progress: %1%</translation>
    </message>
    <message>
        <source>当前正在处理：</source>
        <translation>Now processing: </translation>
    </message>
</context>
<context>
    <name>zelu::gui::RenameDialog</name>
    <message>
        <source>原文件名</source>
        <translation>Original name</translation>
    </message>
    <message>
        <source>按日期</source>
        <translation>By date</translation>
    </message>
    <message>
        <source>流水号</source>
        <translation>Running number</translation>
    </message>
    <message>
        <source>替换文本</source>
        <translation>Replace text</translation>
    </message>
    <message>
        <source>EXIF日期</source>
        <translation>EXIF date</translation>
    </message>
    <message>
        <source>文件日期</source>
        <translation>File date</translation>
    </message>
    <message>
        <source>系统日期</source>
        <translation>System date</translation>
    </message>
    <message>
        <source> 批量更名 </source>
        <translation> Batch Rename </translation>
    </message>
    <message>
        <source>批量更名</source>
        <translation>Batch Rename</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>Ext.</translation>
    </message>
    <message>
        <source>新文件名</source>
        <translation>New name</translation>
    </message>
    <message>
        <source>简易方案</source>
        <translation>Simple scheme</translation>
    </message>
    <message>
        <source>自定义方案</source>
        <translation>Custom scheme</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>开头文本</source>
        <translation>Text before</translation>
    </message>
    <message>
        <source>结尾文本</source>
        <translation>Text after</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>获取</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>开始序号</source>
        <translation>Start at</translation>
    </message>
    <message>
        <source>位数</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>将文本</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>替换为</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>更多插入项</source>
        <translation>More tokens</translation>
    </message>
    <message>
        <source># 表示插入格式化序号，和 &lt;序号&gt; 相同
* 表示插入原文件名，和 &lt;原文件名&gt; 相同</source>
        <translation># inserts the formatted number, as &lt;序号&gt; does
* inserts the original name, as &lt;原文件名&gt; does</translation>
    </message>
    <message>
        <source>重名时处理方式</source>
        <translation>Equal names</translation>
    </message>
    <message>
        <source>分隔符</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>序号长度</source>
        <translation>Number width</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>全删</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>撤销上次更名</source>
        <translation>Undo last rename</translation>
    </message>
    <message>
        <source>开始更名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>有</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>无</source>
        <translation>No</translation>
    </message>
    <message>
        <source>文件数：%1个</source>
        <translation>Files: %1</translation>
    </message>
    <message>
        <source>已改回原名：%1 个文件</source>
        <translation>Renamed back: %1 file(s)</translation>
    </message>
</context>
<context>
    <name>zelu::gui::RgbAdjustDialog</name>
    <message>
        <source>红：%1</source>
        <translation>Red: %1</translation>
    </message>
    <message>
        <source>绿：%1</source>
        <translation>Green: %1</translation>
    </message>
    <message>
        <source>蓝：%1</source>
        <translation>Blue: %1</translation>
    </message>
    <message>
        <source>RGB 校正</source>
        <translation>RGB Adjustment</translation>
    </message>
</context>
<context>
    <name>zelu::gui::RotateDialog</name>
    <message>
        <source> 批量处理 - 旋转 </source>
        <translation> Batch - Rotate </translation>
    </message>
    <message>
        <source>JPEG图片使用无损旋转算法</source>
        <translation>Turn JPEG pictures losslessly</translation>
    </message>
    <message>
        <source>批量旋转</source>
        <translation>Batch rotate</translation>
    </message>
    <message>
        <source>旋转方式</source>
        <translation>Turn</translation>
    </message>
</context>
<context>
    <name>zelu::gui::RunReportDialog</name>
    <message>
        <source>%1 张</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>处理出错</source>
        <translation>The run failed</translation>
    </message>
    <message>
        <source>已中断：%1 张未处理</source>
        <translation>Stopped: %1 not processed</translation>
    </message>
    <message>
        <source>处理完成：%1 张没有保存</source>
        <translation>Done: %1 not saved</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>按“全部覆盖”覆盖 %1</source>
        <translation>Overwritten by “Overwrite all”: %1</translation>
    </message>
    <message>
        <source>按“全部略过”略过 %1</source>
        <translation>Skipped by “Skip all”: %1</translation>
    </message>
    <message>
        <source>按“全部备份”备份 %1</source>
        <translation>Kept both by “Keep both for all”: %1</translation>
    </message>
    <message>
        <source> 批量处理 - 处理结果 </source>
        <translation> Batch - Results </translation>
    </message>
    <message>
        <source>已保存：</source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>已略过：</source>
        <translation>Skipped: </translation>
    </message>
    <message>
        <source>失败：</source>
        <translation>Failed: </translation>
    </message>
    <message>
        <source>未处理：</source>
        <translation>Not processed: </translation>
    </message>
    <message>
        <source>以下图片没有保存：</source>
        <translation>These pictures were not saved:</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>原因</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>打开输出文件夹</source>
        <translation>Open the output folder</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>以下图片已保存，另有说明：</source>
        <translation>These pictures were saved, with a note:</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>zelu::gui::SizeLimitGroup</name>
    <message>
        <source>不超过</source>
        <translation>At most</translation>
    </message>
    <message>
        <source>KB，超过自动</source>
        <translation>KB; when larger, automatically</translation>
    </message>
    <message>
        <source>降低保存质量(不低于</source>
        <translation>lower the quality (not below</translation>
    </message>
    <message>
        <source>降质量仍超过限制将减小分辨率</source>
        <translation>If lowering the quality is not enough, the size is reduced</translation>
    </message>
</context>
<context>
    <name>zelu::gui::ToProcessView</name>
    <message>
        <source>%1
文件已不存在</source>
        <translation>%1
The file no longer exists</translation>
    </message>
    <message>
        <source>%1 × %2 像素，%3 字节</source>
        <translation>%1 × %2 pixels, %3 bytes</translation>
    </message>
    <message>
        <source>%1 字节</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>无法读取：%1</source>
        <translation>Cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>zelu::gui::TokenPickerDialog</name>
    <message>
        <source>文件属性</source>
        <translation>File</translation>
    </message>
    <message>
        <source>原文件名</source>
        <translation>Original file name</translation>
    </message>
    <message>
        <source>文件日期</source>
        <translation>File date</translation>
    </message>
    <message>
        <source>文件日期和时间</source>
        <translation>File date and time</translation>
    </message>
    <message>
        <source>图像属性</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>EXIF属性</source>
        <translation>EXIF</translation>
    </message>
    <message>
        <source>制造商</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>相机类型</source>
        <translation>Camera model</translation>
    </message>
    <message>
        <source>拍摄日期中文</source>
        <translation>Date taken (Chinese)</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>Date taken</translation>
    </message>
    <message>
        <source>拍摄时间中文</source>
        <translation>Time taken (Chinese)</translation>
    </message>
    <message>
        <source>拍摄时间</source>
        <translation>Time taken</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Exposure time</translation>
    </message>
    <message>
        <source>曝光补偿</source>
        <translation>Exposure compensation</translation>
    </message>
    <message>
        <source>曝光程序</source>
        <translation>Exposure program</translation>
    </message>
    <message>
        <source>光圈系数</source>
        <translation>F-number</translation>
    </message>
    <message>
        <source>光圈大小</source>
        <translation>Aperture</translation>
    </message>
    <message>
        <source>最大光圈</source>
        <translation>Maximum aperture</translation>
    </message>
    <message>
        <source>快门速度</source>
        <translation>Shutter speed</translation>
    </message>
    <message>
        <source>焦距</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>ISO感光度</source>
        <translation>ISO speed</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Subject distance</translation>
    </message>
    <message>
        <source> 照片插入项 </source>
        <translation> Photo Items </translation>
    </message>
    <message>
        <source>照片插入项</source>
        <translation>Photo items</translation>
    </message>
    <message>
        <source>请选择插入项！</source>
        <translation>Please choose an item to insert!</translation>
    </message>
</context>
<context>
    <name>zelu::gui::WatermarkDialog</name>
    <message>
        <source> 批量添加水印 </source>
        <translation> Batch watermark </translation>
    </message>
    <message>
        <source>透明色</source>
        <translation>Transparent colour</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>旋转</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>翻转</source>
        <translation>Flip</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>批量添加水印</source>
        <translation>Batch watermark</translation>
    </message>
    <message>
        <source>选择水印</source>
        <translation>Choose stamp</translation>
    </message>
    <message>
        <source>在水印图片上点击，取该处的颜色作为透明色</source>
        <translation>Click the stamp to make the colour there transparent</translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>水平偏移：</source>
        <translation>Horizontal offset:</translation>
    </message>
    <message>
        <source>垂直偏移：</source>
        <translation>Vertical offset:</translation>
    </message>
    <message>
        <source>混合模式：</source>
        <translation>Blend mode:</translation>
    </message>
    <message>
        <source>左右镜像</source>
        <translation>Mirror left-right</translation>
    </message>
    <message>
        <source>上下颠倒</source>
        <translation>Upside down</translation>
    </message>
    <message>
        <source>阴影颜色</source>
        <translation>Shadow colour</translation>
    </message>
    <message>
        <source>度</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>水印大小：%1</source>
        <translation>Stamp size: %1</translation>
    </message>
    <message>
        <source>简易</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>更多效果</source>
        <translation>More effects</translation>
    </message>
    <message>
        <source>切换到简易设置</source>
        <translation>Switch to the simple settings</translation>
    </message>
    <message>
        <source>切换到高级设置，获得更多效果</source>
        <translation>Switch to the advanced settings for more effects</translation>
    </message>
</context>
<context>
    <name>zelu::gui::WhiteBalanceDialog</name>
    <message>
        <source>白平衡点点通</source>
        <translation>Click-to-Pick White Balance</translation>
    </message>
    <message>
        <source>鼠标所指的颜色</source>
        <translation>Colour under the mouse</translation>
    </message>
    <message>
        <source>参考颜色</source>
        <translation>Reference colour</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>自适应</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>原图大小</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>校正后效果</source>
        <translation>Corrected</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>RGB 校正</source>
        <translation>RGB Adjustment</translation>
    </message>
    <message>
        <source>X：%1&#x3000;Y：%2&#x3000; 红：%3&#x3000;绿：%4&#x3000;蓝：%5</source>
        <translation>X: %1   Y: %2   Red: %3   Green: %4   Blue: %5</translation>
    </message>
    <message>
        <source>在原图上移动鼠标到一个应该是白色、灰色或黑色的位置，点击鼠标左键，

观察右边校正后结果，效果理想后确定应用</source>
        <translation>Move the mouse over the original to a spot that should be white, grey or black and click the left mouse button,

then look at the corrected result on the right and confirm with OK once it looks right.</translation>
    </message>
</context>
<context>
    <name>zelu::gui::WindowActionDialogs</name>
    <message>
        <source>JPEG限制大小</source>
        <translation>JPEG size limit</translation>
    </message>
    <message>
        <source>白平衡</source>
        <translation>White balance</translation>
    </message>
</context>
</TS>
