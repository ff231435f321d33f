#include "app/toolmoduleloader.h"

#include "io/module.h"

namespace quorvane::app {

FoundToolModule FindToolModule(const char* moduleName) {
    const std::filesystem::path path = io::FindModule(moduleName);
    if (path.empty())
        return {nullptr, QStringLiteral("找不到工具模块 ") + QString::fromUtf8(moduleName)};
    const auto entry =
        reinterpret_cast<QuorvaneToolModuleEntry>(io::LoadModuleEntry(path, kToolModuleEntryName));
    if (entry == nullptr) {
        return {nullptr, QStringLiteral("工具模块 ") + QString::fromStdU16String(path.u16string()) +
                             QStringLiteral(" 已损坏")};
    }
    return {entry, {}};
}

ToolModuleLoader::ToolModuleLoader(ToolModuleContext context, ModulePrinter& printer,
                                   const char* moduleName)
    : context_(std::move(context)), printer_(printer), moduleName_(moduleName) {
    printer_.loader_ = this;
}

ToolModuleLoader::~ToolModuleLoader() {
    printer_.loader_ = nullptr;
}

ToolModule* ToolModuleLoader::Loaded() {
    if (!tried_) {
        tried_ = true;
        const FoundToolModule found = FindToolModule(moduleName_);
        if (found.entry != nullptr) module_.reset(found.entry(&context_));
        problem_ = found.problem;
    }
    return module_.get();
}

void ToolModuleLoader::Open(const QString& key) {
    if (ToolModule* tools = Loaded()) {
        tools->Open(key);
    } else if (!said_) {
        said_ = true;
        context_.messages.ShowMessage(
            (problem_ + QStringLiteral("，无法打开工具窗口。请重新安装 Quorvane。"))
                .toStdU16String());
    }
}

void ToolModuleLoader::History::Append(const QString& expression, const QString& result,
                                       calculator::Mode mode, calculator::Base base,
                                       const QString& exact) {
    if (ToolModule* tools = loader_.Loaded())
        tools->history().Append(expression, result, mode, base, exact);
}

std::optional<QString> ToolModuleLoader::History::EarlierExpression(int back) {
    ToolModule* tools = loader_.Loaded();
    return tools == nullptr ? std::nullopt : tools->history().EarlierExpression(back);
}

bool ModulePrinter::PrintImage(const QImage& image) {
    ToolModule* tools = loader_ == nullptr ? nullptr : loader_->Loaded();
    return tools != nullptr && tools->printer().PrintImage(image);
}

bool ModulePrinter::PrintPicture(QSizeF size, const PaintPicture& paint) {
    ToolModule* tools = loader_ == nullptr ? nullptr : loader_->Loaded();
    return tools != nullptr && tools->printer().PrintPicture(size, paint);
}

}  // namespace quorvane::app
