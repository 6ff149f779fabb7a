inherited frmDamaged: TfrmDamaged
  Caption = 'Orders
  inherited qryBase: TQuery
    DatabaseName = 'Shop'
  end
  object qryA: TQuery
    SQL.Strings = (
      'select 1')
  end
end
end
object qryB: TQuery
end
