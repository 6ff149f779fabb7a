inherited dmShop: TdmShop
  OldCreateOrder = True
  object dbShop: TDatabase
    DatabaseName = 'ShopAlias'
    DriverName = 'INTRBASE'
    LoginPrompt = False
    Params.Strings = (
      'SERVER NAME=shophost:/data/shop.gdb'
      'USER NAME=SHOP')
    SessionName = 'Default'
    Left = 40
    Top = 24
  end
end
